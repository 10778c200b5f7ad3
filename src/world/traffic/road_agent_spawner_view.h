// Gives every road agent a view, of a look picked at random from those of its road type.
#pragma once

#include "values/road_type.h"
#include "world/traffic/road_agent_view.h"

#include <map>

namespace Mevo {

class RoadAgentSpawner;

class RoadAgentSpawnerView final : public Component {
public:
    using Templates = std::map<RoadType, std::vector<RoadAgentTemplate>>;

    /// Cars for roads and walkers for paths.
    static Templates ShippedTemplates();

    RoadAgentSpawnerView(GridView& gridView, Templates roadAgents)
        : _gridView(gridView), _roadAgents(std::move(roadAgents)) {}

    void Init(RoadAgentSpawner& roadAgentSpawner);

    /// Those that are fading out do not count.
    int ActiveRoadAgentsCount() const { return int(_activeRoadAgents.size()); }
    /// Null outside the list.
    RoadAgentView* GetRoadAgent(int index) const;

private:
    void OnRoadAgentSpawned(RoadAgent& roadAgent);
    void OnRoadAgentRemoved(RoadAgent& roadAgent);

    GridView& _gridView;
    const Templates _roadAgents;
    std::vector<RoadAgentView*> _activeRoadAgents;
};

} // namespace Mevo
