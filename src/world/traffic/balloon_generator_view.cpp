/*
 * Finds the active view of the road agent that carries a balloon and initialises the balloon view
 * there, first for the balloons that exist already and then for each new one through the event.
 */
#include "world/traffic/balloon_generator_view.h"

#include "game/traffic/balloon_generator.h"
#include "world/traffic/balloon_view.h"
#include "world/traffic/road_agent_spawner_view.h"
#include "world/traffic/road_agent_view.h"

namespace Mevo {

void BalloonGeneratorView::Init(BalloonGenerator& balloonGenerator) {
    for (const auto& balloon : balloonGenerator.Balloons()) OnBalloonCreatedEvent(*balloon);
    balloonGenerator.BalloonCreatedEvent.Subscribe(this, &BalloonGeneratorView::OnBalloonCreatedEvent);
}

void BalloonGeneratorView::OnBalloonCreatedEvent(Balloon& balloon) {
    // Without a matching active agent nothing is initialised, so the spawner view must have its
    // agents first.
    for (int index = 0; index < _roadAgentSpawnerView.ActiveRoadAgentsCount(); ++index) {
        RoadAgentView& agentView = *_roadAgentSpawnerView.GetRoadAgent(index);
        if (&agentView.RoadAgent() == &balloon.RoadAgent()) return agentView.BalloonView().Init(_gridView, balloon);
    }
}

} // namespace Mevo
