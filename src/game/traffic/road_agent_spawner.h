// Keeps the number of cars and walkers in proportion to the roads and paths. Agents are not saved.
#pragma once

#include "game/traffic/road_agent.h"

namespace Mevo {

class RoadAgentSpawner : public Receiver {
public:
    using List = std::vector<std::shared_ptr<RoadAgent>>;

    RoadAgentSpawner(Island& island, const TimeKeeper& timeKeeper);
    RoadAgentSpawner(const RoadAgentSpawner&) = delete;
    RoadAgentSpawner& operator=(const RoadAgentSpawner&) = delete;

    /// Reading an agent's position can change this list.
    const List& RoadAgents() const { return _roadAgents; }
    int RoadAgentCount() const { return int(_roadAgents.size()); }
    RoadAgent& GetRoadAgent(int index) const { return *_roadAgents.at(index); }

    Event<RoadAgent&> RoadAgentSpawnedEvent;

private:
    struct Kind;

    void SpawnRoadAgents();
    bool Rebalance(const Kind& kind);
    List AgentsOn(RoadType roadType) const;
    void OnRoadAgentRemoved(RoadAgent& roadAgent);

    Island& _island;
    const TimeKeeper& _timekeeper;
    List _roadAgents;
};

} // namespace Mevo
