// The way across one tile, from the side it was entered by to the side it is left by, keeping to the lanes.
#pragma once

#include "values/grid.h"

#include <array>

namespace Mevo {

class RoadAgentPath {
public:
    /// Where within a tile the lanes lie: for those heading NE or SE, and NW or SW.
    static constexpr float LaneOffset_NE_SE = 0.35f;
    static constexpr float LaneOffset_NW_SW = 0.8f;

    RoadAgentPath() = default;
    /// `originDirection` is the heading on entering the tile.
    RoadAgentPath(Direction originDirection, Direction targetDirection, GridIndex tile);

    float TotalDistance() const { return _waypoints[_count - 1].TotalDistance; }
    GridPoint Position(float distance) const { return _tileOrigin + LocalPosition(distance); }
    GridPoint LocalPosition(float distance) const;
    /// Degrees: 45 for NE, 135 for SE, 225 for SW, 315 for NW.
    float Rotation(float distance) const { return _waypoints[CalculateWaypointIndex(distance)].Rotation; }

private:
    struct Waypoint {
        GridPoint Point;
        /// Of the stretch that starts here.
        float Rotation = 0;
        float DeltaDistance = 0;
        float TotalDistance = 0;
    };

    void Add(GridPoint point, Direction heading);
    int CalculateWaypointIndex(float distance) const;

    GridIndex _tileOrigin;
    std::array<Waypoint, 4> _waypoints{};
    int _count = 1;
};

/// Cars and walkers take the same ways.
using CarPath = RoadAgentPath;

} // namespace Mevo
