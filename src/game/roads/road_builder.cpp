/*
 * Holds the build mode and its chosen type, and turns a grid index into placing, crossing or
 * removing a road on the island. Checks come first, so an index that does not qualify changes
 * nothing.
 */
#include "game/roads/road_builder.h"

#include "game/expansions/expander.h"
#include "game/island/island.h"
#include "game/roads/road.h"

namespace Mevo {

void RoadBuilder::EnableBuildMode(RoadType type) {
    _type = type;
    _isBuilding = true;
    BuildModeChangedEvent.Raise(true);
}

void RoadBuilder::DisableBuildMode() {
    _isBuilding = false;
    BuildModeChangedEvent.Raise(false);
}

bool RoadBuilder::CanPlaceRoadAt(GridIndex gridIndex) const {
    if (!_island.Expander().IsOpenIndex(gridIndex)) return false;
    // Either free land or a road of a single type will do; a crossing takes no further type.
    if (_island.Grid().IsOpenArea(gridIndex, GridSize::One(), ElementType::Land)) return true;
    const Road* road = _island.Grid().Find<Road>(gridIndex);
    return road && !road->IsCrossing();
}

void RoadBuilder::PlaceRoad(GridIndex gridIndex) {
    if (IsIdle()) return;
    Road* existing = _island.Grid().Find<Road>(gridIndex);
    // Removal skips CanPlaceRoadAt, which would turn down a crossing.
    if (_type == RoadType::None) {
        if (existing) _island.RemoveRoad(*existing);
        return;
    }
    if (!CanPlaceRoadAt(gridIndex)) return;
    // A Path tapped onto a Road replaces it with one element of type Road | Path. Laying the type
    // that is already there does nothing.
    if (!existing)
        _island.PlaceRoad(std::make_shared<Road>(_island, gridIndex, _type, _type == RoadType::Path ? 2 : 1));
    else if (existing->Type() != _type)
        _island.ReplaceRoad(*existing, std::make_shared<Road>(_island, gridIndex, existing->Type() | _type, 1));
}

} // namespace Mevo
