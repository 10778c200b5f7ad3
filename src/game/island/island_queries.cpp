/*
 * Answers what stands in the city and where there is room, without changing it. Counting and
 * picking walk the building and road lists, while questions about room go to the grid, for surface
 * and occupants, and to the expander, for unlocked land. IsOpenArea joins the two, and
 * FindFreeGridIndex searches with both. Whatever asks the expander dereferences _expander, so it
 * must exist by then.
 */
#include "game/island/island.h"

#include "core/extensions/extensions.h"

#include <algorithm>

namespace Mevo {

namespace {

// Appends without clearing, so that one list can gather roads and then buildings under a common
// base.
template <class T, class List, class Predicate>
void CollectMatches(std::vector<T*>& matches, const List& list, const Predicate& predicate) {
    for (const auto& each : list)
        if (!predicate || predicate(*each)) matches.push_back(each.get());
}

template <class List, class Predicate>
int CountMatches(const List& list, const Predicate& predicate) {
    // Calling an empty std::function throws, so emptiness is tested first and counts as a match.
    return int(std::ranges::count_if(list, [&](const auto& each) { return !predicate || predicate(*each); }));
}

} // namespace

int Island::GetBuildingCount(const Predicate<Building>& predicate) const {
    return CountMatches(_buildings, predicate);
}

int Island::GetBuildingCount(const BuildingProperties& kind) const {
    // Kinds are told apart by address, so an equal copy of the properties would match nothing.
    return GetBuildingCount([&](const Building& building) { return &building.Props() == &kind; });
}

int Island::GetRoadCount(const Predicate<Road>& predicate) const {
    return CountMatches(_roads, predicate);
}

int Island::GetRoadCount(RoadType sharingAFlag) const {
    return int(std::ranges::count_if(
        _roads, [=](const auto& road) { return EnumExtentions::Contains(road->Type(), sharingAFlag); }));
}

Building* Island::GetFirstBuilding(const Predicate<Building>& predicate) const {
    const auto found =
        std::ranges::find_if(_buildings, [&](const auto& building) { return !predicate || predicate(*building); });
    return found == _buildings.end() ? nullptr : found->get();
}

Building* Island::GetRandomBuilding(const Predicate<Building>& predicate) const {
    std::vector<Building*> matches;
    CollectMatches(matches, _buildings, predicate);
    return Extensions::PickRandom(matches);
}

IGridObject* Island::GetRandomGridObject(const Predicate<IGridObject>& predicate) const {
    // Most objects usually match, so a few blind draws, each as fair as the full search, nearly always do.
    constexpr int BlindDraws = 32;
    const int count = RoadCount() + BuildingCount();
    for (int draw = 0; draw < std::min(count, BlindDraws); ++draw) {
        // With 3 roads and 2 buildings, index 4 means building 1. The predicate may see the same
        // object more than once.
        const int index = Random::Range(0, count);
        IGridObject& object =
            index < RoadCount() ? static_cast<IGridObject&>(GetRoad(index)) : GetBuilding(index - RoadCount());
        if (!predicate || predicate(object)) return &object;
    }
    // Rare matches end up here: a single match among 100 objects escapes all 32 draws about 72
    // times in 100.
    std::vector<IGridObject*> matches;
    CollectMatches(matches, _roads, predicate);
    CollectMatches(matches, _buildings, predicate);
    return Extensions::PickRandom(matches);
}

bool Island::IsOpenArea(const GridArea& area, ElementType checkElement, const IGridObject* ignoreObject) const {
    return _grid.IsOpenArea(area, checkElement, ignoreObject) && _expander->IsOpenArea(area);
}

bool Island::HasAdjacentRoad(const GridArea& area) const {
    const auto [u, v] = area.Index;
    const auto isRoad = [this](int atU, int atV) { return _grid.Find<Road>({atU, atV}) != nullptr; };
    // For a 2 by 1 area at (5, 5) this loop tests (5, 4), (5, 6), (6, 4) and (6, 6), the next one
    // (4, 5) and (7, 5).
    for (int step = 0; step < area.Size.U; ++step)
        if (isRoad(u + step, v - 1) || isRoad(u + step, v + area.Size.V)) return true;
    for (int step = 0; step < area.Size.V; ++step)
        if (isRoad(u - 1, v + step) || isRoad(u + area.Size.U, v + step)) return true;
    return false;
}

std::optional<GridIndex> Island::FindFreeGridIndex(GridPoint nearGridPoint, GridSize size,
                                                   ElementType elementType) const {
    // Half the size is taken off so that the middle of the area, not its corner, lands on the
    // point.
    if (const GridIndex centred(nearGridPoint - size.Half()); IsOpenArea(centred, size, elementType)) return centred;

    const GridSize extent = _grid.Area().Size;
    const GridIndex focus(int(nearGridPoint.U), int(nearGridPoint.V));
    GridIndex at(std::clamp(focus.U, 0, extent.U), std::clamp(focus.V, 0, extent.V));
    std::vector<GridIndex> lockedBlocks;
    Direction direction = Direction::SE;
    for (int length = 0, limit = 1; limit <= 2 * extent.U;) {
        if (_grid.IsOpenArea(at, size, elementType)) {
            if (_expander->IsOpenArea(at, size)) return at;
            // The grid has room here and only the land is locked, so its block is kept once as a
            // candidate for the fallback.
            const GridIndex corner = Expansion::ExpansionIndexToGridIndex(Expansion::GridIndexToExpansionIndex(at));
            if (std::find(lockedBlocks.rbegin(), lockedBlocks.rend(), corner) == lockedBlocks.rend())
                lockedBlocks.push_back(corner);
        }
        direction = EnumExtentions::CalculateNext(direction, at.U, at.V, length, limit, 1, 1);
    }

    auto nearest = Expander::CreateInvalidNearestExpansion();
    // Each result is passed on to the next call, so the best block so far survives; without
    // candidates it stays invalid.
    for (const GridIndex corner : lockedBlocks) nearest = _expander->GetNearestExpansion(corner, size, focus, nearest);
    if (!nearest.IsValid()) return std::nullopt;
    return GridIndex(nearest.Center() - size.Half());
}

float Island::GetFreeSpacePercentage(int offset) const {
    const std::int64_t total = UsableElements();
    // A fraction: 200 usable, 50 used and an offset of 10 give 0.7. It turns negative when more is
    // asked for than is free, and without unlocked land the 0 avoids dividing by zero.
    return total == 0 ? 0 : float(total - offset - UsedElements()) / float(total);
}

std::int64_t Island::UsedElements() const {
    std::int64_t used = 0;
    for (const IGridObject* object : _grid.GetInArea(_grid.Area())) used += object->Area().Size.Magnitude();
    return used;
}

std::int64_t Island::UsableElements() const {
    std::int64_t usable = 0;
    for (const auto& expansion : _expander->Expansions())
        if (expansion->State() == ExpansionState::Unlocked) usable += expansion->GetBuildableTileCount();
    return usable;
}

} // namespace Mevo
