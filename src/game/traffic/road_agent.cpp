/*
 * Moves an agent along the roads at the moment its position or angle is read. The first reading
 * picks a random start tile; later ones turn the game time since the last into a distance, cross
 * as many tiles as it covers and pick a new direction at each edge. An agent that finds no start
 * or no way on removes itself, and its last position then stands.
 */
#include "game/traffic/road_agent.h"

#include "core/extensions/extensions.h"
#include "game/clock/time_keeper.h"
#include "game/grid/isometric_grid.h"
#include "game/island/island.h"
#include "game/roads/road.h"

#include <algorithm>
#include <limits>

namespace Mevo {

namespace {

constexpr float LongestStepSeconds = 300;

} // namespace

RoadAgent::RoadAgent(float minSpeed, float maxSpeed, Mevo::RoadType roadType, Island& island,
                     const TimeKeeper& timeKeeper)
    : _island(island), _timeKeeper(timeKeeper), _roadType(roadType), _speed(Random::Range(minSpeed, maxSpeed)) {}

GridPoint RoadAgent::GridPosition() {
    if (IsUpToDate()) return _position;
    // The update may remove the agent, and a handler may then release the last other pointer to
    // it, before the member is read below.
    const auto self = shared_from_this();
    Update();
    return _position;
}

float RoadAgent::Angle() {
    if (IsUpToDate()) return _angle;
    const auto self = shared_from_this();
    Update();
    return _angle;
}

void RoadAgent::Remove() {
    const auto self = shared_from_this();
    // Marked before the event is raised, so a handler that removes the agent again, or reads its
    // position, sets off nothing more.
    if (!std::exchange(_removed, true)) RemovedEvent.Raise(*this);
}

float RoadAgent::RealSpeed() const {
    return _speed * _timeKeeper.TimeScale();
}

float RoadAgent::Reach() const {
    if (_removed) return 0;
    if (!_lastPositionUpdateTime) return std::numeric_limits<float>::infinity();
    // Limited in the same way as a step in Advance: 10 seconds at 0.25 give 2.5, and a clock that
    // was set back gives 0.
    return float(std::clamp(_timeKeeper.Time() - *_lastPositionUpdateTime, 0.0, double(LongestStepSeconds))) * _speed;
}

bool RoadAgent::IsUpToDate() const {
    return _removed || (_lastPositionUpdateTime && _timeKeeper.Time() <= *_lastPositionUpdateTime);
}

void RoadAgent::Update() {
    if (IsUpToDate()) return;
    const double now = _timeKeeper.Time();
    // The old time is empty on the first reading only; that one places the agent instead of moving
    // it.
    if (const auto last = std::exchange(_lastPositionUpdateTime, now))
        Advance(now - *last);
    else if (CalculateInitialPosition())
        MoveTo(0.5f);
    else
        Remove();
}

void RoadAgent::Advance(double seconds) {
    // Measured from where the tile was entered. An agent 0.7 into a straight tile that moves 2.4
    // has 3.1 to lay out: three tiles of length 1 use up 3, and it ends 0.1 into the fourth.
    float distance = std::min(float(seconds), LongestStepSeconds) * _speed + _amountTraveledInTile;
    while (distance >= _path.TotalDistance()) {
        distance -= _path.TotalDistance();
        if (!FindNextDirection()) return Remove();
    }
    MoveTo(distance);
}

void RoadAgent::MoveTo(float distanceInTile) {
    _amountTraveledInTile = distanceInTile;
    _position = _path.Position(distanceInTile);
    _angle = _path.Rotation(distanceInTile);
}

bool RoadAgent::CalculateInitialPosition() {
    // A start needs a neighbour to go to, so a lone road tile is passed over.
    const IGridObject* start = _island.GetRandomGridObject([this](const IGridObject& candidate) {
        return CanMoveHere(&candidate) && !FindPossibleDirection(candidate.Area().Index).empty();
    });
    if (!start) return false;
    _originIndex = start->Area().Index;
    _targetDirection = Extensions::PickRandom(FindPossibleDirection(_originIndex));
    // Heading in against the way out makes the first path a turn within the tile. The 0.5 that
    // Update passes is where that turn begins.
    _originDirection = EnumExtentions::Opposite(_targetDirection);
    _path = {_originDirection, _targetDirection, _originIndex};
    return true;
}

bool RoadAgent::FindNextDirection() {
    // Enters the next tile before looking for ways, so if its road is gone by now the list is
    // empty and the agent is removed.
    _originIndex = _originIndex.GetNeighbor(_targetDirection);
    _originDirection = _targetDirection;
    const Direction next = Extensions::PickRandom(FindPossibleDirection(_originIndex));
    if (next == Direction::None) return false;
    _targetDirection = next;
    _path = {_originDirection, _targetDirection, _originIndex};
    return true;
}

bool RoadAgent::CanMoveHere(const IGridObject* gridObject) const {
    // The cast gives null for an empty tile as well as for an object that is no road.
    const auto* road = dynamic_cast<const Road*>(gridObject);
    return road && EnumExtentions::Contains(road->Type(), _roadType);
}

std::vector<Direction> RoadAgent::FindPossibleDirection(GridIndex gridIndex) const {
    const IsometricGrid& grid = _island.Grid();
    std::vector<Direction> ways;
    if (!CanMoveHere(grid.FindGridObject(gridIndex))) return ways;
    for (const Direction side : {Direction::NE, Direction::SE, Direction::SW, Direction::NW})
        if (CanMoveHere(grid.FindGridObject(gridIndex.GetNeighbor(side)))) ways.push_back(side);
    // Turning back is the last resort: heading NE with NE and SW open leaves NE, while at a dead
    // end SW is the sole way and stays.
    if (ways.size() > 1 && _targetDirection != Direction::None)
        std::erase(ways, EnumExtentions::Opposite(_targetDirection));
    return ways;
}

} // namespace Mevo
