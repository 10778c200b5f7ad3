/*
 * Creates a view for each road agent that the spawner has or announces, with a look drawn from the
 * templates of its road type. Init sends the agents that already exist through the same handler as
 * those spawned later. The list points to views that the scene owns; an agent's removal takes its
 * view off the list at once, while the view itself fades out and destroys its object.
 */
#include "world/traffic/road_agent_spawner_view.h"

#include "engine/graphics/pictures/sprite.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "game/traffic/road_agent_spawner.h"

#include <fmt/format.h>

namespace Mevo {

namespace {

// Builds names such as car_0_ne for a still and walker_4_nw_7 for a frame of an animation. The
// order of the headings matters: RoadAgentView divides the circle evenly from the north, so of
// four entries the first serves angles from 0 to 90.
std::vector<RoadAgentTemplate> TemplatesNamed(std::string_view family, int models, int frames) {
    std::vector<RoadAgentTemplate> templates(models);
    for (int model = 0; model < models; ++model) {
        for (const char* heading : {"ne", "se", "sw", "nw"}) {
            const std::string name = fmt::format("{}_{}_{}", family, model, heading);
            std::vector<const Sprite*>& sprites = templates[model].emplace_back().Sprites;
            for (int frame = 0; frame < frames; ++frame)
                sprites.push_back(&Sprites::Get(frames == 1 ? name : fmt::format("{}_{}", name, frame)));
        }
    }
    return templates;
}

} // namespace

RoadAgentSpawnerView::Templates RoadAgentSpawnerView::ShippedTemplates() {
    return {{RoadType::Road, TemplatesNamed("car", 6, 1)}, {RoadType::Path, TemplatesNamed("walker", 5, 8)}};
}

void RoadAgentSpawnerView::Init(RoadAgentSpawner& roadAgentSpawner) {
    // Placing a view reads its agent's position, which can remove agents and spawn others.
    const RoadAgentSpawner::List existing = roadAgentSpawner.RoadAgents();
    roadAgentSpawner.RoadAgentSpawnedEvent.Subscribe(this, &RoadAgentSpawnerView::OnRoadAgentSpawned);
    for (const auto& roadAgent : existing) OnRoadAgentSpawned(*roadAgent);
}

RoadAgentView* RoadAgentSpawnerView::GetRoadAgent(int index) const {
    return index >= 0 && index < ActiveRoadAgentsCount() ? _activeRoadAgents[index] : nullptr;
}

void RoadAgentSpawnerView::OnRoadAgentSpawned(RoadAgent& roadAgent) {
    if (roadAgent.Removed()) return;
    const auto found = _roadAgents.find(roadAgent.RoadType());
    if (found == _roadAgents.end() || found->second.empty())
        return Log::Warning("Missing Road Type Road Agents list for RoadType '{}'", roadAgent.RoadType());
    const RoadAgentTemplate& sprites = found->second[Random::Range(0, int(found->second.size()))];
    if (sprites.empty()) return Log::Warning("An element in RoadAgentSpawner is null.");

    RoadAgentView& view = RoadAgentView::Create(Object(), sprites);
    view.Init(_gridView, roadAgent);
    // Init reads the agent's position, which can remove this very agent. Its RemovedEvent would
    // then have passed already, and an entry added now would never be erased.
    if (roadAgent.Removed()) return;
    _activeRoadAgents.push_back(&view);
    roadAgent.RemovedEvent.Subscribe(this, &RoadAgentSpawnerView::OnRoadAgentRemoved);
}

void RoadAgentSpawnerView::OnRoadAgentRemoved(RoadAgent& roadAgent) {
    std::erase_if(_activeRoadAgents, [&](const RoadAgentView* view) { return &view->RoadAgent() == &roadAgent; });
}

} // namespace Mevo
