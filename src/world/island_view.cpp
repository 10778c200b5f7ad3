/*
 * Hands the game's objects to the views that show them, then decides what a tap on the island
 * means. A tap goes to the road builder, the demolisher or a hidden building, whichever applies
 * first. Taps that come before Init are dropped.
 */
#include "world/island_view.h"

#include "game/island/island.h"
#include "world/buildings/building_templates.h"
#include "world/expansions/expander_view.h"
#include "world/grid/grid_view.h"
#include "world/overlays/overlay_manager.h"
#include "world/roads/road_builder_view.h"
#include "world/tools/demolisher_view.h"
#include "world/traffic/balloon_generator_view.h"
#include "world/traffic/road_agent_spawner_view.h"

namespace Mevo {

void IslandView::Init(Island& island, RoadBuilder& roadBuilder, Expander& expander) {
    _island = &island;
    _roadBuilder = &roadBuilder;
    // Unlike the other collections, this one depends on the balance.
    Object().Add<BuildingTemplateAssetCollection>(expander.Context().properties);
    _views.grid.Init(island);
    _views.roadAgentSpawner.Init(island.RoadAgentSpawner());
    _views.balloonGenerator.Init(island.BalloonGenerator());
    _views.expander.Init(expander);
    _views.roadBuilder.Init(roadBuilder);
}

void IslandView::OnPointerClick(PointerEventData& pointer) {
    // Init sets both pointers together, so this test covers _roadBuilder too.
    if (!_island) return;
    const GridPoint point = _views.grid.WorldVectorToGridPoint(pointer.PointerCurrentRaycast.WorldPosition);
    // The order sets who wins: while a road is being built, neither demolishing nor a hidden
    // building sees the tap. With no tool at work and the buildings in sight, nothing happens
    // here.
    if (!_roadBuilder->IsIdle())
        _roadBuilder->PlaceRoad({int(point.U), int(point.V)});
    else if (_views.demolisher.MarkingForDemolish())
        _views.demolisher.OnIslandPointerClick(pointer, point);
    else if (_island->HideBuildingSprites() && !OverlayManager::Instance()->InteractionsDisabled())
        PassToHiddenObject(pointer, point);
}

void IslandView::PassToHiddenObject(PointerEventData& pointer, GridPoint point) const {
    const IGridObject* const gridObject = _views.grid.FindGridObject(point);
    // The tap is dropped where the point holds no object, or an object without a view.
    const SceneObject* const view = gridObject ? _views.grid.GetGridObjectView(*gridObject) : nullptr;
    if (!view) return;
    for (IPointerClickHandler* handler : ExecuteEvents::HandlersOn<IPointerClickHandler>(*view)) {
        handler->OnPointerClick(pointer);
        // Handlers are asked in turn until one marks the tap as used; the rest then never hear of
        // it.
        if (pointer.Used) return;
    }
}

} // namespace Mevo
