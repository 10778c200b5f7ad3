// A car or a walker that goes from tile to tile, choosing a random way at each junction.
#pragma once

#include "engine/events/event.h"
#include "game/traffic/road_agent_path.h"
#include "values/road_type.h"

#include <memory>
#include <optional>
#include <vector>

namespace Mevo {

class IGridObject;
class Island;
class TimeKeeper;

/// Costs nothing while nobody looks: it moves, by the game time that has passed, only when its position or angle is
/// read. That read may find the road gone and remove the agent.
class RoadAgent final : public Receiver, public std::enable_shared_from_this<RoadAgent> {
public:
    RoadAgent(float minSpeed, float maxSpeed, Mevo::RoadType roadType, Island& island, const TimeKeeper& timeKeeper);

    GridPoint GridPosition();
    /// Degrees: 45 for NE, 135 for SE, 225 for SW, 315 for NW.
    float Angle();

    Mevo::RoadType RoadType() const { return _roadType; }
    /// Grid elements in a second of game time.
    float Speed() const { return _speed; }
    /// Grid elements in a second of wall-clock time, as the game clock goes now.
    float RealSpeed() const;
    /// How far it may have gone, in grid elements, since its place was last worked out, without moving it: infinite
    /// before it has one.
    float Reach() const;
    /// The tile it is on, its heading on entering it, and the side it will leave by.
    GridIndex OriginIndex() const { return _originIndex; }
    Direction OriginDirection() const { return _originDirection; }
    Direction TargetDirection() const { return _targetDirection; }

    bool Removed() const { return _removed; }
    void Remove();

    Event<RoadAgent&> RemovedEvent;

private:
    /// Nothing to advance, so that asking costs no more than reading: a view asks for both place and heading in
    /// every frame, and only an update can remove the agent.
    bool IsUpToDate() const;
    void Update();
    void Advance(double seconds);
    void MoveTo(float distanceInTile);
    bool CalculateInitialPosition();
    bool FindNextDirection();
    bool CanMoveHere(const IGridObject* gridObject) const;
    std::vector<Direction> FindPossibleDirection(GridIndex gridIndex) const;

    Island& _island;
    const TimeKeeper& _timeKeeper;
    Mevo::RoadType _roadType;
    float _speed;

    GridIndex _originIndex;
    Direction _originDirection = Direction::None;
    Direction _targetDirection = Direction::None;
    RoadAgentPath _path;
    float _amountTraveledInTile = 0;
    GridPoint _position;
    float _angle = 0;
    std::optional<double> _lastPositionUpdateTime;
    bool _removed = false;
};

/// There is only one kind of agent.
using RandomRoadAgent = RoadAgent;
using Car = RoadAgent;

} // namespace Mevo
