// Lays the island's grid over the world, and keeps one view for each building and road on it.
#pragma once

#include "engine/events/event.h"
#include "engine/scene/scene_object.h"
#include "world/grid/grid_matrix.h"

#include <unordered_map>

namespace Mevo {

class Building;
class BuildingView;
class CameraOperator2DView;
class GridColorManager;
class GridOverlayView;
class IGridObject;
class Island;
class Road;

// Holds references to the camera, overlay and colour manager without owning them, so they must
// outlive it. Init has to run before the area, the display flags or a grid object are asked for,
// since these go through the island pointer.
class GridView final : public Component {
public:
    GridView(CameraOperator2DView& camera2d, GridOverlayView& gridOverlay, GridColorManager& gridColorManager)
        : _camera2d(camera2d), _gridOverlay(gridOverlay), _gridColorManager(gridColorManager) {}

    void Init(Island& island);

    Vec2 ElementSize() const { return GridElementSize; }
    /// The camera that the game's scrolls move.
    CameraOperator2DView& CameraView() const { return _camera2d; }
    const GridMatrix& Matrix() const { return _gridMatrix; }
    GridArea Area() const;
    bool ShowUpgradeLevelBalloons() const;
    bool HideBuildingSprites() const;

    IGridObject* FindGridObject(GridPoint gridPoint) const;
    /// Null when it has no view.
    SceneObject* GetGridObjectView(const IGridObject& gridObject) const;
    // Does nothing but log an error when the object has no view.
    void HideGridObject(const IGridObject& gridObject);
    void ShowGridObject(const IGridObject& gridObject);

    Vec2 GridPointToLocalVector(GridPoint point) const { return _gridMatrix.Transform(point); }
    // Gives the lowest corner of the element's diamond, not its centre: index (2, 1) becomes (-50,
    // 75).
    Vec2 GridIndexToLocalVector(GridIndex index) const { return _gridMatrix.Transform(index); }
    Vec2 GridPointToWorldVector(GridPoint point) const;
    Vec2 GridIndexToWorldVector(GridIndex index) const { return GridPointToWorldVector(GridPoint(index)); }
    /// These two disregard the view's own position.
    GridPoint WorldVectorToGridPoint(Vec2 worldPosition) const;
    GridIndex WorldVectorToGridIndex(Vec2 worldPosition) const {
        return GridIndex(WorldVectorToGridPoint(worldPosition));
    }

    // Also raised for buildings that Init finds on the island, so a listener must subscribe before
    // Init to hear of those.
    Event<BuildingView&> BuildingAddedEvent;
    Event<GridView&, bool> ShowUpgradeLevelBalloonsEvent;
    // Raised only on a change; the state at the start has to be read from HideBuildingSprites.
    Event<GridView&, bool> HideBuildingSpritesEvent;

private:
    void AddBuilding(Building& building);
    void AddRoad(Road& road);
    void RemoveGridObject(const IGridObject& gridObject);
    SceneObject* RequireView(const IGridObject& gridObject) const;

    CameraOperator2DView& _camera2d;
    GridOverlayView& _gridOverlay;
    GridColorManager& _gridColorManager;
    GridMatrix _gridMatrix;
    Island* _island = nullptr;
    // Keyed by the object's address, so an entry must go before its object does.
    std::unordered_map<const IGridObject*, SceneObject*> _gridObjectViews;
};

} // namespace Mevo
