// The root view of the island: starts its other views, and routes the taps that nothing on the island took.
#pragma once

#include "engine/input/pointer_events.h"
#include "values/grid.h"

namespace Mevo {

class BalloonGeneratorView;
class DemolisherView;
class Expander;
class ExpanderView;
class GridView;
class Island;
class RoadAgentSpawnerView;
class RoadBuilder;
class RoadBuilderView;

class IslandView final : public Component, public IPointerClickHandler {
public:
    struct Parts {
        GridView& grid;
        RoadAgentSpawnerView& roadAgentSpawner;
        BalloonGeneratorView& balloonGenerator;
        ExpanderView& expander;
        DemolisherView& demolisher;
        RoadBuilderView& roadBuilder;
    };

    explicit IslandView(Parts views) : _views(views) {}

    void Init(Island& island, RoadBuilder& roadBuilder, Expander& expander);
    void OnPointerClick(PointerEventData& pointer) override;

private:
    void PassToHiddenObject(PointerEventData& pointer, GridPoint point) const;

    Parts _views;
    Island* _island = nullptr;
    RoadBuilder* _roadBuilder = nullptr;
};

} // namespace Mevo
