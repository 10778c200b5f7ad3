/*
 * Builds the way across one tile from two to four waypoints and finds places on it by distance.
 * The constructor adds the points in the order of travel, each with the distance covered so far; a
 * lookup takes the last one reached and interpolates towards the next.
 */
#include "game/traffic/road_agent_path.h"

#include "engine/log/log.h"

#include <algorithm>
#include <bit>

namespace Mevo {

namespace {

bool RunsAlongV(Direction heading) {
    return heading == Direction::NE || heading == Direction::SW;
}

float Lane(Direction heading) {
    return heading == Direction::NE || heading == Direction::SE ? RoadAgentPath::LaneOffset_NE_SE
                                                                : RoadAgentPath::LaneOffset_NW_SW;
}

GridPoint OnLane(Direction heading, float along) {
    return RunsAlongV(heading) ? GridPoint(Lane(heading), along) : GridPoint(along, Lane(heading));
}

// The edge that a heading leads to.
float Exit(Direction heading) {
    // NE and NW run from 0 to 1 across the tile, the other two from 1 to 0.
    return heading == Direction::NE || heading == Direction::NW ? 1 : 0;
}

} // namespace

RoadAgentPath::RoadAgentPath(Direction originDirection, Direction targetDirection, GridIndex tile)
    : _tileOrigin(tile), _count(0) {
    if (originDirection != Direction::None && !std::has_single_bit(unsigned(originDirection)))
        Log::Warning("Unknown path direction '{}' - Will use straight path.", targetDirection);
    // Without a single clear heading the agent is taken to have come in the way it leaves, which
    // gives a straight path.
    const Direction origin = std::has_single_bit(unsigned(originDirection)) ? originDirection : targetDirection;

    Add(OnLane(origin, 1 - Exit(origin)), origin);
    if (EnumExtentions::IsOpposite(origin, targetDirection)) {
        // Turning back changes lanes in mid-tile. In by NE and out by SW gives (0.35, 0), (0.35,
        // 0.5), (0.8, 0.5), (0.8, 0), a length of 1.45.
        Add(OnLane(origin, 0.5f), EnumExtentions::Previous(origin));
        Add(OnLane(targetDirection, 0.5f), targetDirection);
    } else if (origin != targetDirection) {
        // The corner is where the two lanes cross: NE to SE turns at (0.35, 0.35).
        Add(OnLane(origin, Lane(targetDirection)), targetDirection);
    }
    Add(OnLane(targetDirection, Exit(targetDirection)), targetDirection);
}

void RoadAgentPath::Add(GridPoint point, Direction heading) {
    // The first point has no predecessor and reads its own blank slot, whose total is 0.
    const Waypoint& previous = _waypoints[std::max(_count - 1, 0)];
    const float stretch = _count == 0 ? 0 : previous.Point.DistanceTo(point);
    // A heading is a single bit, and its place gives the quarter turns: the third bit gives 45 + 2
    // * 90 = 225.
    const float rotation = 45 + 90 * float(std::countr_zero(unsigned(heading)));
    _waypoints[_count++] = {point, rotation, stretch, previous.TotalDistance + stretch};
}

int RoadAgentPath::CalculateWaypointIndex(float distance) const {
    int index = 0;
    while (index + 1 < _count && distance >= _waypoints[index + 1].TotalDistance) ++index;
    return index;
}

GridPoint RoadAgentPath::LocalPosition(float distance) const {
    const int index = CalculateWaypointIndex(distance);
    const Waypoint& from = _waypoints[index];
    // At or past the end the place stays at the last point, and a default path has no other.
    if (index + 1 == _count) return from.Point;
    const Waypoint& to = _waypoints[index + 1];
    return GridPoint::Lerp(from.Point, to.Point, (distance - from.TotalDistance) / to.DeltaDistance);
}

} // namespace Mevo
