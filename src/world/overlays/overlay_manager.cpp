#include "world/overlays/overlay_manager.h"

#include "engine/graphics/scene/camera.h"
#include "engine/graphics/scene/screen.h"
#include "engine/routines/action_invoker.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "world/overlays/overlay_link.h"
#include "world/overlays/overlay_templates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace Mevo {

namespace {

// A little apart, in world units.
constexpr float Gap = 4;
constexpr int MostMoves = 8;

/// The step that takes an area out from under what covers the window by the shortest way, going on in that
/// direction past whatever `obstacle` says it would end on; none for an area that nothing covers.
template <class Obstacle>
Vec2 WayOut(const Rect& area, const std::vector<Rect>& covered, const Rect& window, const Obstacle& obstacle) {
    const auto under = std::ranges::find_if(covered, [&](const Rect& other) { return other.Overlaps(area); });
    if (under == covered.end()) return {0, 0};
    const auto moved = [&](Vec2 step) { return Rect{area.min + step, area.max + step}; };
    std::array<Vec2, 4> ways{};
    for (int side = 0; side < 4; ++side) {
        const Rect* in = &*under;
        for (int move = 0; in && move < MostMoves; ++move) {
            Vec2& step = ways[side];
            switch (side) {
            case 0: step.x = in->max.x + Gap - area.min.x; break;
            case 1: step.x = in->min.x - Gap - area.max.x; break;
            case 2: step.y = in->max.y + Gap - area.min.y; break;
            default: step.y = in->min.y - Gap - area.max.y; break;
            }
            in = obstacle(moved(step));
        }
    }
    // Rather into the window than out of it.
    return *std::ranges::min_element(ways, {}, [&](Vec2 step) {
        const Rect at = moved(step);
        const bool inside = window.Contains(at.min) && window.Contains(at.max);
        return glm::length(step) + (inside || !window.Overlaps(area) ? 0 : 1e6f);
    });
}

} // namespace

/// The areas laid out so far, each held in the squares of a coarse grid that it meets, so that the first of them to
/// overlap a rectangle is found among its neighbours rather than among all. An area beyond the grid is held in the
/// squares at its edge, where whatever overlaps it is looked for too.
class OverlayManager::AreaGrid {
public:
    /// Holds none, over `bounds` with about one square for each of `count` areas. The squares keep their room.
    void Reset(const Rect& bounds, std::size_t count) {
        _origin = bounds.min;
        const int side = std::clamp(static_cast<int>(std::sqrt(static_cast<float>(count))), 1, 64);
        _columns = _rows = side;
        const Vec2 size = bounds.max - bounds.min;
        _cell = {size.x > 0 ? size.x / static_cast<float>(side) : 1.0f,
                 size.y > 0 ? size.y / static_cast<float>(side) : 1.0f};
        _cells.resize(std::max(_cells.size(), static_cast<std::size_t>(_columns) * static_cast<std::size_t>(_rows)));
        for (std::vector<std::size_t>& cell : _cells) cell.clear();
    }

    void Add(std::size_t index, const Rect& area) {
        ForEachCell(area, [&](std::size_t square) {
            std::vector<std::size_t>& cell = _cells[square];
            // Kept in order, so that the first of a square's to overlap is the first laid out.
            cell.insert(std::ranges::upper_bound(cell, index), index);
        });
    }

    /// The first held, other than `except`, whose area in `areas` overlaps `at`; `None` for none.
    std::size_t First(const Rect& at, const std::vector<Rect>& areas, std::size_t except = None) const {
        std::size_t first = None;
        ForEachCell(at, [&](std::size_t square) {
            for (const std::size_t index : _cells[square]) {
                if (index >= first) break;
                if (index != except && areas[index].Overlaps(at)) first = index;
            }
        });
        return first;
    }

    /// Each held whose area in `areas` overlaps `at`, as often as it stands in the squares that `at` meets.
    template <class Each>
    void ForEachOverlapping(const Rect& at, const std::vector<Rect>& areas, Each each) const {
        ForEachCell(at, [&](std::size_t square) {
            for (const std::size_t index : _cells[square])
                if (areas[index].Overlaps(at)) each(index);
        });
    }

    static constexpr std::size_t None = std::numeric_limits<std::size_t>::max();

private:
    /// The squares that `area` meets, by their places in `_cells`, with its corners in either order; none for one that
    /// overlaps nothing.
    template <class Each>
    void ForEachCell(const Rect& area, Each each) const {
        if (glm::any(glm::isnan(area.min)) || glm::any(glm::isnan(area.max))) return;
        const Vec2 low = glm::min(area.min, area.max), high = glm::max(area.min, area.max);
        const auto cell = [&](float at, float from, float size, int count) {
            return static_cast<int>(std::clamp(std::floor((at - from) / size), 0.0f, static_cast<float>(count - 1)));
        };
        const int right = cell(high.x, _origin.x, _cell.x, _columns), bottom = cell(high.y, _origin.y, _cell.y, _rows);
        for (int row = cell(low.y, _origin.y, _cell.y, _rows); row <= bottom; ++row)
            for (int column = cell(low.x, _origin.x, _cell.x, _columns); column <= right; ++column)
                each(static_cast<std::size_t>(row) * static_cast<std::size_t>(_columns) +
                     static_cast<std::size_t>(column));
    }

    Vec2 _origin;
    Vec2 _cell{1, 1};
    int _columns = 1;
    int _rows = 1;
    std::vector<std::vector<std::size_t>> _cells;
};

OverlayManager& OverlayManager::Create(SceneObject& parent, int sortingLayer) {
    SceneObject& object = parent.CreateChild("Overlays");
    object.Add<Canvas>(RenderSpace::World).SetSortingLayer(sortingLayer);
    object.Add<OverlayIconAssetCollection>();
    object.Add<OverlayPlingAssetCollection>();
    object.Add<LevelSpriteAssetCollection>();
    return object.Add<OverlayManager>();
}

void OverlayManager::UpdateOverlay(const SceneObject& linkTo) {
    OverlayLink* const link = GetOverlayLink(linkTo);
    if (link && std::ranges::count(_overlayLinksRequiringUpdate, link) == 0)
        _overlayLinksRequiringUpdate.push_back(link);
}

void OverlayManager::KeepClearOf(const RectTransform& interface, ScreenAreas areas) {
    _interface = interface;
    _keepClearOf = std::move(areas);
    _coveredKnown = false;
}

void OverlayManager::RemoveOverlay(const SceneObject& linkTo) {
    OverlayLink* const link = GetOverlayLink(linkTo);
    if (!link) return;
    _overlayLinksByObject.erase(&linkTo);
    std::erase(_overlayLinks, link);
    _linksChanged = true;
    std::erase(_overlayLinksRequiringUpdate, link);
    link->Deinit();
    link->DestroyComponent();
}

void OverlayManager::DisableInteractionRequest(const void* source) {
    // In this order the icons stay active for as long as they take to shrink away.
    if (!InteractionsDisabled()) DisableInteractions();
    _disableInteractionRequestSources.push_back(source);
}

void OverlayManager::EnableInteractionRequest(const void* source) {
    auto& sources = _disableInteractionRequestSources;
    if (const auto found = std::ranges::find(sources, source); found != sources.end()) sources.erase(found);
    if (sources.empty()) EnableInteractions();
}

void OverlayManager::OnLateFrame() {
    LayOutIcons();
    bool reordered = false, restacked = _linksChanged;
    // A balloon asks for this every frame, and seldom changes the order.
    for (OverlayLink* link : std::exchange(_overlayLinksRequiringUpdate, {})) {
        if (!link->UpdateOverlayPosition()) continue;
        reordered = true;
        // Only the order of what is laid out changes the layout: a balloon or a hidden container is left out of it.
        const OverlayParent* const parent = link->OverlayParent();
        restacked = restacked || (parent && parent->laidOut.in);
    }
    if (reordered || _linksChanged) {
        if (!std::ranges::is_sorted(_overlayLinks, {}, &OverlayLink::FollowedSortingOrder))
            std::ranges::stable_sort(_overlayLinks, {}, &OverlayLink::FollowedSortingOrder);
        int sorting = 0;
        for (OverlayLink* link : _overlayLinks) link->UpdateOverlaySorting(sorting++);
        _linksChanged = false;
    }
    // Laid out again in the next frame, from the front as they now stand.
    if (restacked) _placedIcons.reset();
    KeepBalloonsClear();
}

void OverlayManager::KeepBalloonsClear() {
    if (!_placedIcons) return;
    // Where the other icons are drawn now: a balloon does not come out onto one of them.
    std::optional<std::vector<Rect>> shown;
    const auto obstacle = [&](const Rect& at) -> const Rect* {
        const auto cover = std::ranges::find_if(_covered, [&](const Rect& other) { return other.Overlaps(at); });
        if (cover != _covered.end()) return &*cover;
        if (!shown) {
            shown.emplace();
            for (const auto& [parent, area] : *_placedIcons)
                shown->push_back({area.min + parent->Nudge(), area.max + parent->Nudge()});
        }
        const auto icon = std::ranges::find_if(*shown, [&](const Rect& other) { return other.Overlaps(at); });
        return icon == shown->end() ? nullptr : &*icon;
    };
    for (const Handle<OverlayParent>& balloon : _balloons) {
        OverlayParent* const parent = balloon.Get();
        if (!parent || !parent->HoldsBalloon() || !parent->Object().IsActiveInHierarchy()) continue;
        const std::optional<Rect> icons = parent->IconsArea();
        parent->SetNudge(icons ? WayOut(*icons, _covered, _window, obstacle) : Vec2(0, 0));
    }
}

bool OverlayManager::MeasureWindow() {
    const Camera* const camera = Camera::Main();
    const RectTransform* const interface = _interface.Get();
    // An interface that has gone covers nothing.
    if (!interface) _keepClearOf = nullptr;
    if (!camera || !_keepClearOf) {
        const bool changed = !_covered.empty() || _measuredView.camera != nullptr;
        _window = Rect{Vec2(-1e9f), Vec2(1e9f)};
        _covered.clear();
        _measuredView = {};
        return changed;
    }
    const View view{camera, camera->Object().Position(), camera->OrthographicSize(), Screen::Size()};
    const bool interfaceMoved = !_coveredKnown || interface->PlacementVersion() != _interfacePlacement;
    if (view == _measuredView && !interfaceMoved) return false;
    if (interfaceMoved) {
        // Measuring reads where every part is, so that a part that moves from there raises the version again.
        _coveredOnScreen = _keepClearOf();
        _interfacePlacement = interface->PlacementVersion();
        _coveredKnown = true;
    }
    _measuredView = view;
    const auto toWorld = [camera](const Rect& screen) {
        const Vec2 one = camera->ScreenToWorldPoint(screen.min), other = camera->ScreenToWorldPoint(screen.max);
        return Rect{glm::min(one, other), glm::max(one, other)};
    };
    const Rect window = toWorld({{0, 0}, Vec2(camera->PixelWidth(), camera->PixelHeight())});
    std::vector<Rect> covered;
    covered.reserve(_coveredOnScreen.size());
    for (const Rect& screen : _coveredOnScreen) covered.push_back(toWorld(screen));
    const bool changed = !NearlyEqual(window, _window) || !std::ranges::equal(covered, _covered, NearlyEqual);
    _window = window;
    _covered = std::move(covered);
    return changed;
}

void OverlayManager::LayOutIcons() {
    // A container gone or stacked anew may have left the last layout's.
    bool restack = !_placedIcons || _linksChanged;
    const bool viewMoved = MeasureWindow();
    // Only a container within which something moved can stand otherwise than it was laid out.
    for (const Handle<OverlayParent>& moved : _movedContainers) {
        OverlayParent* const parent = moved.Get();
        if (parent && parent->TakeMoved() && !parent->StandingNow().IsLike(parent->laidOut)) restack = true;
    }
    _movedContainers.clear();
    if (restack)
        StackIcons();
    else if (!viewMoved)
        return;
    // The view and the interface move every icon alike, so how they stack stays; only what the interface covers
    // changes.
    MoveOutFromUnderInterface(restack);
}

void OverlayManager::StackIcons() {
    ++_stackings;
    std::vector<PlacedIcons> placed;
    std::vector<OverlayParent*> bare;
    placed.reserve(_overlayLinks.size());
    _balloons.clear();
    // From the front: what is drawn in front keeps its place, and what is behind it climbs above it.
    for (auto link = _overlayLinks.rbegin(); link != _overlayLinks.rend(); ++link) {
        OverlayParent* const parent = (*link)->OverlayParent();
        if (!parent) continue;
        parent->laidOut = parent->StandingNow();
        if (parent->laidOut.balloon) _balloons.emplace_back(*parent);
        if (!parent->laidOut.in) continue;
        if (parent->laidOut.icons)
            placed.push_back({parent, *parent->laidOut.icons});
        else
            bare.push_back(parent);
    }
    for (OverlayParent* parent : bare) parent->SetNudge({0, 0});
    std::vector<Rect>& areas = _stacked;
    areas.clear();
    areas.reserve(placed.size());
    std::optional<Rect> around;
    for (const PlacedIcons& icons : placed) around = around ? around->Union(icons.area) : icons.area;
    // Of those laid out before it that it would overlap, an area climbs above the first, as often as it takes.
    if (!_grid) _grid = std::make_unique<AreaGrid>();
    AreaGrid& grid = *_grid;
    grid.Reset(around.value_or(Rect{}), placed.size());
    for (const auto& [parent, icons] : placed) {
        Rect area = icons;
        for (int move = 0; move < MostMoves; ++move) {
            const std::size_t over = grid.First(area, areas);
            if (over == AreaGrid::None) break;
            const float rise = areas[over].max.y + Gap - area.min.y;
            area.min.y += rise;
            area.max.y += rise;
        }
        grid.Add(areas.size(), area);
        areas.push_back(area);
    }
    _placedIcons = std::move(placed);
}

void OverlayManager::MoveOutFromUnderInterface(bool stacked) {
    const std::vector<PlacedIcons>& placed = *_placedIcons;
    std::vector<Rect>& areas = _shown;
    areas.assign(_stacked.begin(), _stacked.end());
    const Rect& window = _window;
    const std::vector<Rect>& covered = _covered;
    // An icon that nothing covers stays where it stacked: only those beneath the interface, and those that were
    // and may have to come back, are placed again.
    std::vector<std::size_t>& under = _under;
    under.clear();
    for (const Rect& cover : covered)
        _grid->ForEachOverlapping(cover, _stacked, [&](std::size_t index) { under.push_back(index); });
    std::swap(_movedOut, _wereOut);
    if (!stacked) under.insert(under.end(), _wereOut.begin(), _wereOut.end());
    std::ranges::sort(under);
    under.erase(std::ranges::unique(under).begin(), under.end());
    // The grid holds each where it stacked: those moved since are looked through besides.
    std::vector<std::size_t>& movedOut = _movedOut;
    movedOut.clear();
    const auto place = [&](std::size_t each) {
        Rect& area = areas[each];
        // What a way out from under the interface must not end on: the interface, and the other icons.
        const auto obstacle = [&](const Rect& at) -> const Rect* {
            const auto cover = std::ranges::find_if(covered, [&](const Rect& other) { return other.Overlaps(at); });
            if (cover != covered.end()) return &*cover;
            std::size_t other = _grid->First(at, areas, each);
            for (const std::size_t moved : movedOut)
                if (moved < other && moved != each && areas[moved].Overlaps(at)) other = moved;
            return other == AreaGrid::None ? nullptr : &areas[other];
        };
        const Vec2 way = WayOut(area, covered, window, obstacle);
        if (way != Vec2(0, 0)) {
            area = Rect{area.min + way, area.max + way};
            movedOut.push_back(each);
        }
        placed[each].parent->SetNudge(area.min - placed[each].area.min);
    };
    if (stacked) {
        for (std::size_t each = 0; each < areas.size(); ++each) place(each);
    } else {
        for (const std::size_t each : under) place(each);
    }
}

OverlayManager::~OverlayManager() = default;

void OverlayManager::OnDestroyed() {
    _overlayLinks.clear();
    _overlayLinksByObject.clear();
    _overlayLinksRequiringUpdate.clear();
    _movedContainers.clear();
    _balloons.clear();
    _placedIcons.reset();
    _keepClearOf = nullptr;
    SingletonComponent::OnDestroyed();
}

OverlayParent& OverlayManager::ContainerOf(SceneObject& linkTo) {
    if (const OverlayLink* link = GetOverlayLink(linkTo)) return *link->OverlayParent();

    auto& link = linkTo.Add<OverlayLink>();
    _overlayLinks.push_back(&link);
    _linksChanged = true;
    _overlayLinksByObject[&linkTo] = &link;
    _overlayLinksRequiringUpdate.push_back(&link);

    auto& container = Object().CreateChild("Overlay(" + linkTo.Name() + ")").Add<OverlayParent>();
    if (InteractionsDisabled()) container.UpdateAlpha(0);
    link.Init(container);
    return container;
}

OverlayLink* OverlayManager::GetOverlayLink(const SceneObject& linkTo) const {
    const auto found = _overlayLinksByObject.find(&linkTo);
    return found == _overlayLinksByObject.end() ? nullptr : found->second;
}

void OverlayManager::DisableInteractions() {
    float longest = 0;
    for (const OverlayLink* link : _overlayLinks) {
        link->OverlayParent()->Hide();
        longest = std::max(longest, link->OverlayParent()->CalcLongestAnimationTime());
    }
    const Action updateAlpha{this, &OverlayManager::UpdateInteractionsAlpha};
    ActionInvoker::CancelInvoke(*this, updateAlpha);
    ActionInvoker::Invoke(*this, updateAlpha, longest, false);
    InteractionEnabledChangedEvent.Raise(false);
}

void OverlayManager::EnableInteractions() {
    for (const OverlayLink* link : _overlayLinks) link->OverlayParent()->Show();
    ActionInvoker::CancelInvoke(*this, {this, &OverlayManager::UpdateInteractionsAlpha});
    UpdateInteractionsAlpha();
    InteractionEnabledChangedEvent.Raise(true);
}

void OverlayManager::UpdateInteractionsAlpha() {
    for (const OverlayLink* link : _overlayLinks) link->OverlayParent()->UpdateAlpha(InteractionsDisabled() ? 0 : 1);
}

} // namespace Mevo
