// Hands each balloon to the view of the road agent that carries it.
#pragma once

#include "engine/scene/component.h"

namespace Mevo {

class Balloon;
class BalloonGenerator;
class GridView;
class RoadAgentSpawnerView;

class BalloonGeneratorView final : public Component {
public:
    BalloonGeneratorView(GridView& gridView, RoadAgentSpawnerView& roadAgentSpawnerView)
        : _gridView(gridView), _roadAgentSpawnerView(roadAgentSpawnerView) {}

    /// After the spawner view's.
    void Init(BalloonGenerator& balloonGenerator);

private:
    void OnBalloonCreatedEvent(Balloon& balloon);

    GridView& _gridView;
    RoadAgentSpawnerView& _roadAgentSpawnerView;
};

} // namespace Mevo
