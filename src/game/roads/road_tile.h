// The shape of one road element: its own road types and those of its four neighbours.
#pragma once

#include "engine/log/log.h"
#include "values/direction.h"
#include "values/road_type.h"

namespace Mevo {

// Road compares its old tile with the new one by value to decide whether to tell its listeners.
struct RoadTile {
    RoadType Center = RoadType::None;
    RoadType NE = RoadType::None;
    RoadType SW = RoadType::None;
    RoadType SE = RoadType::None;
    RoadType NW = RoadType::None;
    int Variation = 1;

    RoadType GetRoadType(Direction dir) const {
        switch (dir) {
        case Direction::NE: return NE;
        case Direction::SE: return SE;
        case Direction::SW: return SW;
        case Direction::NW: return NW;
        default: Log::Warning("Missing RoadTile Direction '{}'", dir); return RoadType::None;
        }
    }

    // The four sides are joined before the test, so types on different sides count together: Road
    // to the NE and Path to the SW give Road | Path.
    bool HasNeighbors(RoadType roadType = RoadType::All) const {
        return EnumExtentions::Contains(NE | SE | SW | NW, roadType);
    }
    bool IsSame(const RoadTile& other) const { return *this == other; }
    // Compares all the fields, Variation included, so a field added later takes part too.
    bool operator==(const RoadTile&) const = default;
};

} // namespace Mevo
