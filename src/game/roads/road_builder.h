// The road-laying mode: while it is on, a tap lays an element, makes a crossing or, with no type, removes one.
#pragma once

#include "engine/events/event.h"
#include "values/grid.h"
#include "values/road_type.h"

namespace Mevo {

class Island;

class RoadBuilder {
public:
    explicit RoadBuilder(Island& island) : _island(island) {}

    void EnableBuildMode(RoadType type);
    void DisableBuildMode();
    void ChangeRoadType(RoadType type) { _type = type; }
    RoadType Type() const { return _type; }
    bool IsIdle() const { return !_isBuilding; }

    bool CanPlaceRoadAt(GridIndex gridIndex) const;
    /// Free of charge. Does nothing while idle, or where nothing may be laid.
    void PlaceRoad(GridIndex gridIndex);

    Event<bool> BuildModeChangedEvent;

private:
    Island& _island;
    RoadType _type = RoadType::None;
    bool _isBuilding = false;
};

} // namespace Mevo
