/*
 * Ties the island's events to the views that stand for its buildings and roads. Init subscribes,
 * prepares the overlay and its colours, and then adds views for what the island already holds;
 * later additions and removals arrive through the events. The map from grid object to view is what
 * hiding, showing and removing rely on, so an object must have been added before it can be found.
 * Requests for the camera and for the display of buildings are passed on to the camera or raised
 * again as this view's own events.
 */
#include "world/grid/grid_view.h"

#include "game/audio/audio_player.h"
#include "game/island/island.h"
#include "world/buildings/building_templates.h"
#include "world/buildings/building_view.h"
#include "world/camera/camera_operator_2d_view.h"
#include "world/grid/grid_color_manager.h"
#include "world/grid/grid_overlay_view.h"
#include "world/layers.h"
#include "world/overlays/overlay_manager.h"
#include "world/roads/road_view.h"

namespace Mevo {

void GridView::Init(Island& island) {
    // Set before anything else, as Area and the other queries go through it.
    _island = &island;
    island.BuildingAddedEvent.Subscribe(this, [this](Building& building) {
        AddBuilding(building);
        PlaySound(Clip::Build);
    });
    island.BuildingRemovedEvent.Subscribe(this, &GridView::RemoveGridObject);
    // Only switches the view on again, in case it was hidden; the new position is not set here.
    island.BuildingMovedEvent.Subscribe(this, [this](Building& building, GridIndex) { ShowGridObject(building); });
    island.RoadAddedEvent.Subscribe(this, &GridView::AddRoad);
    island.RoadRemovedEvent.Subscribe(this, &GridView::RemoveGridObject);
    island.CameraOperator().ScrollToEvent.Subscribe(
        this, [this](GridPoint point, bool animated) { _camera2d.ScrollTo(GridPointToWorldVector(point), animated); });
    island.ShowUpgradeLevelBalloonsEvent.Subscribe(
        this, [this](bool show) { ShowUpgradeLevelBalloonsEvent.Raise(*this, show); });
    island.HideBuildingSpritesEvent.Subscribe(this, [this](bool hide) {
        _camera2d.HideGridObjects(hide);
        HideBuildingSpritesEvent.Raise(*this, hide);
    });
    // The island outlives a scene, and with it the player's choice.
    _camera2d.HideGridObjects(island.HideBuildingSprites());

    // Sized before the colour manager starts, because the overlay ignores colours for elements it
    // has no room for.
    _gridOverlay.Init(Area().Size);
    _gridOverlay.SetVisible(true);
    _gridColorManager.Init(island);
    // Called directly rather than through the event, so loading an island plays no building
    // sounds.
    for (const auto& building : island.Buildings()) AddBuilding(*building);
    for (const auto& road : island.Roads()) AddRoad(*road);
}

GridArea GridView::Area() const {
    return _island->Grid().Area();
}

bool GridView::ShowUpgradeLevelBalloons() const {
    return _island->ShowUpgradeLevelBalloons();
}

bool GridView::HideBuildingSprites() const {
    return _island->HideBuildingSprites();
}

IGridObject* GridView::FindGridObject(GridPoint gridPoint) const {
    return _island->Grid().FindGridObject(gridPoint);
}

SceneObject* GridView::GetGridObjectView(const IGridObject& gridObject) const {
    const auto found = _gridObjectViews.find(&gridObject);
    return found == _gridObjectViews.end() ? nullptr : found->second;
}

void GridView::HideGridObject(const IGridObject& gridObject) {
    if (SceneObject* view = RequireView(gridObject)) view->SetActive(false);
}

void GridView::ShowGridObject(const IGridObject& gridObject) {
    if (SceneObject* view = RequireView(gridObject)) view->SetActive(true);
}

Vec2 GridView::GridPointToWorldVector(GridPoint point) const {
    return Object().LocalToWorld().Apply(GridPointToLocalVector(point));
}

GridPoint GridView::WorldVectorToGridPoint(Vec2 worldPosition) const {
    return _gridMatrix.Invert(Object().WorldToLocal().ApplyToVector(worldPosition));
}

void GridView::AddBuilding(Building& building) {
    const std::string& name = building.Props().BuildingName();
    const auto buildingTemplate = BuildingTemplateAssetCollection::Instance()->GetAsset(name);
    // The building then stays without a view, and later calls to hide, show or remove it end in
    // RequireView's error.
    if (!buildingTemplate) return Log::Error("Building '{}' has no template.", name);
    BuildingView& view = buildingTemplate->Instantiate(Object(), SortingLayers::GridObjects);
    view.Init(*this, _camera2d, building);
    _gridObjectViews[&building] = &view.Object();
    // Raised after the map has its entry, so a listener can already look up the view.
    BuildingAddedEvent.Raise(view);
}

void GridView::AddRoad(Road& road) {
    RoadView& view = RoadView::Create(Object());
    view.Init(*this, road);
    _gridObjectViews[&road] = &view.Object();
}

void GridView::RemoveGridObject(const IGridObject& gridObject) {
    SceneObject* const view = RequireView(gridObject);
    if (!view) return;
    OverlayManager::Instance()->RemoveOverlay(*view);
    // Erased before the view is destroyed, so the map never keeps a pointer to a destroyed view.
    _gridObjectViews.erase(&gridObject);
    view->Destroy();
}

SceneObject* GridView::RequireView(const IGridObject& gridObject) const {
    SceneObject* const view = GetGridObjectView(gridObject);
    if (!view) Log::Error("GridObject {} has no View!", gridObject.Area().ToString());
    return view;
}

} // namespace Mevo
