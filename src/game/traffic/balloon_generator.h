// From a certain level on, ties balloons to random road agents at random intervals of game time. Not saved.
#pragma once

#include "game/clock/timeline.h"
#include "game/traffic/balloon.h"

#include <vector>

namespace Mevo {

class RoadAgentSpawner;
class TimeKeeper;

// Keeps references to the balance, the clock, the spawner and the properties, so all four must
// outlive it.
class BalloonGenerator : public Receiver {
public:
    using List = std::vector<std::shared_ptr<Balloon>>;

    BalloonGenerator(Balance& balance, TimeKeeper& time, const RoadAgentSpawner& roadAgentSpawner,
                     const Properties& props);
    // Subscriptions and the pending action are bound to this object's address, which a copy would
    // not share.
    BalloonGenerator(const BalloonGenerator&) = delete;
    BalloonGenerator& operator=(const BalloonGenerator&) = delete;
    ~BalloonGenerator();

    const List& Balloons() const { return _balloons; }
    int BalloonCount() const { return int(_balloons.size()); }
    /// Null outside the list.
    Balloon* GetBalloon(int index) const {
        return index >= 0 && index < BalloonCount() ? _balloons[index].get() : nullptr;
    }

    Event<Balloon&> BalloonCreatedEvent;

private:
    void StartSpawnRoutine();
    void SpawnBalloonAction();
    // False when no agent is free; nothing is listed or raised then.
    bool SpawnBalloon();
    Currency CalculateReward() const;
    void OnBalloonGone(Balloon& balloon);
    void OnBalloonExpired(Balloon& balloon);
    void Drop(Balloon& balloon);

    Balance& _balance;
    TimeKeeper& _time;
    const RoadAgentSpawner& _roadAgentSpawner;
    const Properties& _props;
    // Those not yet collected, expired or dismissed, oldest first.
    List _balloons;
    // Null until the first wait is set, which does not happen before the start level.
    TimedActionPtr _spawnAction;
};

} // namespace Mevo
