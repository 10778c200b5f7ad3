/*
 * Gathers the buildings and roads that the player taps and tears them down together on
 * confirmation. Taps toggle entries in two lists of handles, which FinishProcess and CancelProcess
 * both empty after taking the marks off the views. A view may vanish or change between the tap and
 * the confirmation, so entries are checked again before use. Init has to come before any tap or
 * confirmation, since _island is null until then.
 */
#include "world/tools/demolisher_view.h"

#include "engine/input/physics_2d_raycaster.h"
#include "game/island/island.h"
#include "session/game.h"
#include "world/buildings/building_view.h"
#include "world/grid/grid_view.h"
#include "world/layers.h"
#include "world/roads/road_view.h"

#include <algorithm>

namespace Mevo {

namespace {

template <class View>
void Toggle(std::vector<Handle<View>>& marked, View& view, bool canMark) {
    // Erasing first means that a marked view can be unmarked even if canMark has turned false
    // since, and that no view is listed twice.
    if (std::erase(marked, &view) > 0) {
        view.MarkForDemolishing(false);
    } else if (canMark) {
        marked.emplace_back(view);
        view.MarkForDemolishing(true);
    }
}

} // namespace

bool DemolisherView::CanDemolishBuildingView(const BuildingView* building) {
    // Null gives false, so callers can pass what a handle yields without a check of their own.
    return building && building->Building().IsCompleted() &&
           building->Building().UpgradeLevel().State() == UpgradeState::Completed;
}

void DemolisherView::Init(Game& game) {
    _island = &game.Island();
}

void DemolisherView::StartDemolishing() {
    CancelProcess();
    _markingForDemolish = true;
}

void DemolisherView::CancelProcess() {
    // Must precede the clearing, as the lists are the only record of which views carry a mark.
    UnmarkAllGridObjects();
    _demolishingBuildingList.clear();
    _demolishingRoadList.clear();
    _markingForDemolish = false;
}

bool DemolisherView::HasMarked() const {
    return std::ranges::any_of(_demolishingBuildingList,
                               [](const auto& view) { return CanDemolishBuildingView(view.Get()); }) ||
           std::ranges::any_of(_demolishingRoadList,
                               [](const auto& view) { return view && !view->Object().IsDoomed(); });
}

bool DemolisherView::FinishProcess() {
    UnmarkAllGridObjects();
    bool demolishedAny = false;
    // The list is emptied before the loop, so anything that the demolition sets off finds no old
    // entries and cannot disturb the iteration.
    for (const auto& view : std::exchange(_demolishingBuildingList, {})) {
        if (!CanDemolishBuildingView(view.Get())) continue;
        view->Building().Construction().StartDemolishingBuilding();
        demolishedAny = true;
    }
    for (const auto& view : std::exchange(_demolishingRoadList, {})) {
        if (!view || view->Object().IsDoomed()) continue;
        _island->RemoveRoad(view->Road());
        demolishedAny = true;
    }
    // With nothing demolished the mode stays on, but with an empty selection.
    if (demolishedAny) _markingForDemolish = false;
    return demolishedAny;
}

// One tap marks one thing, the one drawn in front: a building stands over the road tiles behind it.
void DemolisherView::OnIslandPointerClick(const PointerEventData& pointer, GridPoint eventGridPoint) {
    // A building that cannot be marked still takes the tap, so the road behind it stays unmarked.
    if (BuildingView* building = FindBuildingAt(pointer.Position))
        Toggle(_demolishingBuildingList, *building, CanDemolishBuildingView(building));
    else if (RoadView* road = FindRoadAt(eventGridPoint))
        Toggle(_demolishingRoadList, *road, true);
}

BuildingView* DemolisherView::FindBuildingAt(Vec2 screenPoint) {
    // Hidden buildings take no taps, which leaves the roads beneath them within reach.
    if (_island->HideBuildingSprites()) return nullptr;
    // The buildings take no taps of their own in this mode, so the mask is opened for just this look.
    const std::uint32_t eventMask = _gridRaycaster.EventMask();
    _gridRaycaster.SetEventMask(GridObjectsMask);
    const std::vector<RaycastResult> hits = _gridRaycaster.Raycast(screenPoint);
    // Restored before the hits are searched, because that loop may return early.
    _gridRaycaster.SetEventMask(eventMask);
    for (const RaycastResult& hit : hits)
        if (auto* const building = hit.Object->Get<BuildingView>()) return building;
    return nullptr;
}

RoadView* DemolisherView::FindRoadAt(GridPoint point) const {
    const IGridObject* const gridObject = _gridView.FindGridObject(point);
    const SceneObject* const view = gridObject ? _gridView.GetGridObjectView(*gridObject) : nullptr;
    return view ? view->Get<RoadView>() : nullptr;
}

void DemolisherView::UnmarkAllGridObjects() {
    for (const auto& view : _demolishingBuildingList)
        if (view) view->MarkForDemolishing(false);
    for (const auto& view : _demolishingRoadList)
        if (view) view->MarkForDemolishing(false);
}

} // namespace Mevo
