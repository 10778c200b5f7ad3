/*
 * Keeps the surface of every element and the object standing on it, and remembers the area that
 * each object filled. That memory is needed because an object reports a move only after its Area()
 * has changed, when it can no longer tell its old place. TryAddGridObject checks, fills and
 * subscribes to the moves, OnMoved carries the object over, and RemoveGridObject undoes it all.
 */
#include "game/grid/isometric_grid.h"

#include "engine/debug/stack_trace.h"
#include "engine/log/log.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

namespace Mevo {

namespace {

std::string Describe(const IGridObject& gridObject) {
    return Demangle(typeid(gridObject).name());
}

} // namespace

// The size is taken from the member, since the parameter has been moved from by then. _elements
// must therefore stay declared before _gridObjects.
IsometricGrid::IsometricGrid(GridArray<ElementType> elements, std::span<IGridObject* const> gridObjects)
    : _elements(std::move(elements)), _gridObjects(_elements.Size()) {
    for (IGridObject* gridObject : gridObjects) AddGridObject(*gridObject);
}

bool IsometricGrid::IsOpenArea(const GridArea& area, ElementType checkElement, const IGridObject* ignoreObject) const {
    // The bounds come first, because the arrays do not check an index.
    return IsWithinBounds(area) && std::all_of(area.begin(), area.end(), [&](GridIndex index) {
               const ElementType surface = _elements[index];
               if (surface == ElementType::None || (checkElement != ElementType::None && surface != checkElement))
                   return false;
               return !_gridObjects[index] || _gridObjects[index] == ignoreObject;
           });
}

std::vector<IGridObject*> IsometricGrid::GetInArea(const GridArea& area) const {
    std::vector<IGridObject*> found;
    std::unordered_set<const IGridObject*> seen;
    // An object that covers several elements is met several times; `seen` lets through only the
    // first meeting, at its highest U and then V.
    for (int u = area.Index.U + area.Size.U - 1; u >= area.Index.U; --u) {
        for (int v = area.Index.V + area.Size.V - 1; v >= area.Index.V; --v) {
            IGridObject* gridObject = FindGridObject(GridIndex(u, v));
            if (gridObject && seen.insert(gridObject).second) found.push_back(gridObject);
        }
    }
    return found;
}

void IsometricGrid::AddGridObject(IGridObject& gridObject) {
    if (const auto failure = TryAddGridObject(gridObject)) Log::Error("{}", *failure);
}

std::optional<std::string> IsometricGrid::TryAddGridObject(IGridObject& gridObject) {
    const GridArea area = gridObject.Area();
    if (!IsWithinBounds(area)) return fmt::format("GridObject's '{}' Area is out of bounds.", Describe(gridObject));
    if (!IsOpenArea(area, gridObject.ElementType()))
        return fmt::format("GridObject's '{}' Area overlaps with existing object or is placed in a non-buildable area.",
                           Describe(gridObject));
    // Nothing is recorded until both checks have passed, so a refused object is not followed when
    // it moves.
    _gridAreas[&gridObject] = area;
    Fill(area, &gridObject);
    gridObject.MovedEvent.Subscribe(this, &IsometricGrid::OnMoved);
    return std::nullopt;
}

void IsometricGrid::RemoveGridObject(IGridObject& gridObject) {
    const auto entry = _gridAreas.extract(&gridObject);
    if (!entry) return Log::Error("Grid does not contain {}.", Describe(gridObject));
    gridObject.MovedEvent.Unsubscribe(this, &IsometricGrid::OnMoved);
    Fill(entry.mapped(), nullptr);
}

void IsometricGrid::OnMoved(IGridObject& gridObject) {
    const GridArea area = gridObject.Area();
    // The object itself is ignored, so it may move by less than its own size. A throw leaves the
    // grid's record as it was.
    if (!IsOpenArea(area, gridObject.ElementType(), &gridObject))
        throw std::invalid_argument(
            "GridObject moved to illegal position, overlaps with other object or incorrect surface type!");
    // The old area is cleared first; the other way round, clearing would wipe the elements that
    // both areas share.
    Fill(std::exchange(_gridAreas.at(&gridObject), area), nullptr);
    Fill(area, &gridObject);
}

void IsometricGrid::Fill(const GridArea& area, IGridObject* gridObject) {
    for (const GridIndex index : area) _gridObjects[index] = gridObject;
}

} // namespace Mevo
