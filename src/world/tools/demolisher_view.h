// The mode in which taps mark buildings and roads, to be demolished together.
#pragma once

#include "engine/input/pointer_events.h"
#include "values/grid.h"

#include <vector>

namespace Mevo {

class BuildingView;
class Game;
class GridView;
class Island;
class Physics2DRaycaster;
class RoadView;

class DemolisherView final : public Component {
public:
    DemolisherView(GridView& gridView, Physics2DRaycaster& gridRaycaster)
        : _gridView(gridView), _gridRaycaster(gridRaycaster) {}

    /// Only a building on which no work goes on.
    static bool CanDemolishBuildingView(const BuildingView* building);

    void Init(Game& game);

    bool MarkingForDemolish() const { return _markingForDemolish; }
    void StartDemolishing();
    void CancelProcess();
    /// Whether anything is marked that the confirmation would tear down.
    bool HasMarked() const;
    /// Whether anything was demolished; if not, the marking goes on.
    bool FinishProcess();
    /// Toggles both the building under the finger and the road on the tapped element.
    void OnIslandPointerClick(const PointerEventData& pointer, GridPoint eventGridPoint);

private:
    BuildingView* FindBuildingAt(Vec2 screenPoint);
    RoadView* FindRoadAt(GridPoint point) const;
    void UnmarkAllGridObjects();

    GridView& _gridView;
    Physics2DRaycaster& _gridRaycaster;
    Island* _island = nullptr;
    std::vector<Handle<BuildingView>> _demolishingBuildingList;
    std::vector<Handle<RoadView>> _demolishingRoadList;
    bool _markingForDemolish = false;
};

} // namespace Mevo
