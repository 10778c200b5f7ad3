#include "game/traffic/road_agent_spawner.h"

#include "core/extensions/extensions.h"
#include "game/island/island.h"
#include "game/roads/road.h"

#include <algorithm>

namespace Mevo {

struct RoadAgentSpawner::Kind {
    RoadType roadType;
    float agentsPerTile;
    float minSpeed;
    float maxSpeed;
};

RoadAgentSpawner::RoadAgentSpawner(Island& island, const TimeKeeper& timeKeeper)
    : _island(island), _timekeeper(timeKeeper) {
    island.RoadAddedEvent.Subscribe(this, &RoadAgentSpawner::SpawnRoadAgents);
    island.RoadRemovedEvent.Subscribe(this, &RoadAgentSpawner::SpawnRoadAgents);
    SpawnRoadAgents();
}

void RoadAgentSpawner::SpawnRoadAgents() {
    constexpr Kind Kinds[] = {{RoadType::Road, 0.08f, 0.4f, 0.4f}, {RoadType::Path, 0.125f, 0.25f, 0.25f}};
    for (const Kind& kind : Kinds)
        if (!Rebalance(kind)) return;
}

// False when agents are wanted but have nowhere to go.
bool RoadAgentSpawner::Rebalance(const Kind& kind) {
    // Only a road on the grid has room for agents: a damaged save may hold a hundred thousand that it refused.
    const int roads = _island.GetRoadCount([&](const Road& road) {
        return EnumExtentions::Contains(road.Type(), kind.roadType) &&
               _island.Grid().FindGridObject(road.Area().Index) == &road;
    });
    const auto target = std::size_t(kind.agentsPerTile * float(roads));
    const auto count = [&] {
        return std::size_t(
            std::ranges::count(_roadAgents, kind.roadType, [](const auto& agent) { return agent->RoadType(); }));
    };
    while (count() > target) Extensions::PickRandom(AgentsOn(kind.roadType))->Remove();
    if (count() == target) return true;

    // From the grid itself, since the roads' shapes may not have heard of this change yet. A road that the grid
    // refused (on water, say) leads nowhere, as an agent that looks for a start sees it; or each newcomer would give
    // up at once and be replaced, without end.
    const auto leadsSomewhere = [&](const auto& road) {
        const auto joins = [&](Direction side) {
            return EnumExtentions::Contains(road->FindRoadTypeInDirection(side), kind.roadType);
        };
        return EnumExtentions::Contains(road->Type(), kind.roadType) &&
               _island.Grid().FindGridObject(road->Area().Index) == road.get() &&
               (joins(Direction::NE) || joins(Direction::SE) || joins(Direction::SW) || joins(Direction::NW));
    };
    if (std::ranges::none_of(_island.Roads(), leadsSomewhere)) return false;

    // Counted anew each time: a handler that reads the newcomer's position may start another pass.
    while (count() < target) {
        if (kind.roadType != RoadType::Road)
            Log::Info("Missing Road Agent construction for road type '{}' - using car!", kind.roadType);
        const auto agent = std::make_shared<Car>(kind.minSpeed, kind.maxSpeed, kind.roadType, _island, _timekeeper);
        agent->RemovedEvent.Subscribe(this, &RoadAgentSpawner::OnRoadAgentRemoved);
        _roadAgents.push_back(agent);
        RoadAgentSpawnedEvent.Raise(*agent);
    }
    return true;
}

RoadAgentSpawner::List RoadAgentSpawner::AgentsOn(RoadType roadType) const {
    List agents = _roadAgents;
    std::erase_if(agents, [roadType](const auto& agent) { return agent->RoadType() != roadType; });
    return agents;
}

void RoadAgentSpawner::OnRoadAgentRemoved(RoadAgent& roadAgent) {
    std::erase(_roadAgents, roadAgent.shared_from_this());
    SpawnRoadAgents();
}

} // namespace Mevo
