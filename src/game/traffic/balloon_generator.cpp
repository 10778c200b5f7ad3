/*
 * Runs a spawn timer and keeps the list of live balloons. When the timer fires, a free agent gets
 * a balloon, and the timer is set again while the list is below its maximum. A collected or
 * dismissed balloon leaves the list and restarts the wait. An expired one is replaced at once if
 * an agent is free; otherwise the wait starts again.
 */
#include "game/traffic/balloon_generator.h"

#include "core/collections/weighted_list.h"
#include "core/extensions/extensions.h"
#include "game/clock/time_keeper.h"
#include "game/economy/balance.h"
#include "game/traffic/road_agent_spawner.h"
#include "properties/properties.h"

namespace Mevo {

BalloonGenerator::BalloonGenerator(Balance& balance, TimeKeeper& time, const RoadAgentSpawner& roadAgentSpawner,
                                   const Properties& props)
    : _balance(balance), _time(time), _roadAgentSpawner(roadAgentSpawner), _props(props) {
    balance.XPLevel().LevelChangedEvent.Subscribe(this, &BalloonGenerator::StartSpawnRoutine);
    StartSpawnRoutine();
}

BalloonGenerator::~BalloonGenerator() {
    // The action is bound to this object, so it must not fire after the object is gone.
    if (_spawnAction) _spawnAction->Cancel();
}

void BalloonGenerator::StartSpawnRoutine() {
    const XPLevelProperties* level = _balance.XPLevel().Props();
    // Below the start level no timer is set. The next level change calls this again, which is how
    // spawning gets going in a new town.
    if (!level || _balance.XPLevel().Level() < _props.BalloonGeneratorProperties().StartLevel()) return;
    // One timer at a time: a call during a wait drops what is left of it and draws a new one, or
    // both would spawn.
    if (_spawnAction) _spawnAction->Cancel();
    const float wait =
        Random::Range(float(level->BalloonRewardSecondsIntervalMin()), float(level->BalloonRewardSecondsIntervalMax()));
    _spawnAction = _time.GameAction({this, &BalloonGenerator::SpawnBalloonAction}, wait);
}

void BalloonGenerator::SpawnBalloonAction() {
    SpawnBalloon();
    if (BalloonCount() < _props.BalloonGeneratorProperties().MaxNumberOfBalloons()) StartSpawnRoutine();
}

bool BalloonGenerator::SpawnBalloon() {
    RoadAgentSpawner::List free = _roadAgentSpawner.RoadAgents();
    // Works on a copy of the spawner's list. Removed agents and those that already carry a balloon
    // drop out, so no agent gets two.
    std::erase_if(free, [this](const auto& agent) {
        return agent->Removed() || std::ranges::any_of(_balloons, [&](const auto& balloon) {
                   return &balloon->RoadAgent() == agent.get();
               });
    });
    if (free.empty()) return false;

    auto carrier = Extensions::PickRandom(free);
    const auto balloon = std::make_shared<Balloon>(CalculateReward(), _balance, _props, std::move(carrier));
    balloon->BalloonCollectedEvent.Subscribe(this, &BalloonGenerator::OnBalloonGone);
    balloon->BalloonDismissedEvent.Subscribe(this, &BalloonGenerator::OnBalloonGone);
    balloon->BalloonExpiredEvent.Subscribe(this, &BalloonGenerator::OnBalloonExpired);
    // Listed before the event is raised: a handler that reads the agent's position may remove the
    // agent, and the dismissal must then find the balloon in the list.
    _balloons.push_back(balloon);
    BalloonCreatedEvent.Raise(*balloon);
    return true;
}

Currency BalloonGenerator::CalculateReward() const {
    struct Prize {
        CurrencyType type;
        int min;
        int max;
    };
    const XPLevelProperties& level = *_balance.XPLevel().Props();
    WeightedList<Prize> prizes;
    prizes.Add({CurrencyType::XP, level.BalloonRewardXpMin(), level.BalloonRewardXpMax()},
               float(level.BalloonRewardXpChance()));
    prizes.Add({CurrencyType::Cash, level.BalloonRewardCashMin(), level.BalloonRewardCashMax()},
               float(level.BalloonRewardCashChance()));
    prizes.Add({CurrencyType::Gold, level.BalloonRewardGoldMin(), level.BalloonRewardGoldMax()},
               float(level.BalloonRewardGoldChance()));
    const Prize prize = prizes.PickRandom();
    // The upper end passed is one more than the prize's maximum: 5 to 10 asks for Range(5, 11). A
    // maximum at the limit of int is lowered by 1 first, so that the addition cannot overflow.
    return {prize.type, Random::Range(prize.min, std::min(prize.max, std::numeric_limits<int>::max() - 1) + 1)};
}

void BalloonGenerator::OnBalloonGone(Balloon& balloon) {
    Drop(balloon);
    StartSpawnRoutine();
}

// While it is still listed, so that the replacement goes to another agent.
void BalloonGenerator::OnBalloonExpired(Balloon& balloon) {
    // A replacement sets no timer, since the drop that follows brings the count back to what it
    // was.
    if (!SpawnBalloon()) StartSpawnRoutine();
    Drop(balloon);
}

void BalloonGenerator::Drop(Balloon& balloon) {
    // Leaves all three events, whichever was raised, so that a balloon still held elsewhere cannot
    // come back here and restart the wait a second time.
    for (auto* event : {&balloon.BalloonCollectedEvent, &balloon.BalloonDismissedEvent, &balloon.BalloonExpiredEvent})
        event->UnsubscribeAll(this);
    std::erase(_balloons, balloon.shared_from_this());
}

} // namespace Mevo
