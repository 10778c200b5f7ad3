// The island's occupancy map: the surface of every element and what stands on it.
#pragma once

#include "game/grid/grid_array.h"
#include "game/grid/grid_object.h"

#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace Mevo {

/// Owns no object: whoever adds one removes it before it ends. Follows each object's moves, and throws
/// std::invalid_argument back at an illegal one.
class IsometricGrid : public Receiver {
public:
    explicit IsometricGrid(GridArray<ElementType> elements, std::span<IGridObject* const> gridObjects = {});
    IsometricGrid(const IsometricGrid&) = delete;
    IsometricGrid& operator=(const IsometricGrid&) = delete;

    GridArea Area() const { return {{0, 0}, _elements.Size()}; }
    /// Takes what GridArea::IsWithinBounds takes.
    template <class... Place>
    bool IsWithinBounds(const Place&... place) const {
        return Area().IsWithinBounds(place...);
    }

    /// None outside the grid.
    ElementType GetElementType(GridIndex index) const { return _elements.ValueOr(index, ElementType::None); }
    ElementType GetElementType(int u, int v) const { return GetElementType({u, v}); }
    IGridObject* FindGridObject(GridIndex index) const { return _gridObjects.ValueOr(index, nullptr); }
    IGridObject* FindGridObject(GridPoint point) const { return FindGridObject(GridIndex(point)); }
    /// Null also when something of another kind stands there.
    template <class T>
    T* Find(GridIndex index) const {
        return dynamic_cast<T*>(FindGridObject(index));
    }

    /// Whether every element is free and has that surface; with None, any surface at all.
    bool IsOpenArea(const GridArea& area, ElementType checkElement, const IGridObject* ignoreObject = nullptr) const;
    bool IsOpenArea(GridIndex index, GridSize size, ElementType checkElement,
                    const IGridObject* ignoreObject = nullptr) const {
        return IsOpenArea({index, size}, checkElement, ignoreObject);
    }
    /// Each object once, from the back of the area to its front.
    std::vector<IGridObject*> GetInArea(const GridArea& area) const;

    /// One that does not fit is logged as an error and left out.
    void AddGridObject(IGridObject& gridObject);
    /// As AddGridObject, but hands back the error, if any, for the caller to log.
    std::optional<std::string> TryAddGridObject(IGridObject& gridObject);
    void RemoveGridObject(IGridObject& gridObject);

private:
    void OnMoved(IGridObject& gridObject);
    void Fill(const GridArea& area, IGridObject* gridObject);

    GridArray<ElementType> _elements;
    GridArray<IGridObject*> _gridObjects;
    std::unordered_map<const IGridObject*, GridArea> _gridAreas;
};

} // namespace Mevo
