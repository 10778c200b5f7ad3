// How far the player has come with one reward: a counted value, the level's target, and the claim.
#pragma once

#include "engine/events/event.h"
#include "persistence/storage/storage_dictionary.h"

#include <cstdint>
#include <string>

namespace Mevo {

class Balance;
class Island;
class RewardProperties;

/// Each kind (reward_kinds.h) follows its own events of the island.
class RewardProgress : public ICanSerialize, public Receiver {
public:
    /// An empty dictionary starts from nothing.
    RewardProgress(StorageDictionary storage, const RewardProperties& props, Mevo::Balance& balance, Island& island);
    StorageDictionary Serialize() override;

    virtual void RegisterForGameEvents() = 0;
    virtual void UnregisterForGameEvents() = 0;

    const std::string& RewardName() const;
    const RewardProperties& Props() const { return _props; }
    Mevo::Balance& Balance() const { return _balance; }

    /// The number of levels claimed so far.
    int RewardLevel() const { return _rewardLevel; }
    bool IsFinished() const;
    std::int64_t CurrentValue() const { return _currentValue; }
    void SetCurrentValue(std::int64_t value);
    /// Stays at the last level's once that is claimed.
    std::int64_t CurrentTarget() const;
    /// 1 at the target, and not clamped; not a number for nothing of nothing.
    float Percentage() const { return float(_currentValue) / float(CurrentTarget()); }

    bool CanClaimReward() const;
    /// Pays one level.
    void ClaimReward();

    Event<RewardProgress&> RewardClaimedEvent;
    /// The old and the new value.
    Event<RewardProgress&, std::int64_t, std::int64_t> RewardValueChangedEvent;
    Event<RewardProgress&> RewardCanBeClaimedEvent;

protected:
    void Count(std::int64_t amount = 1);

    Island& _island;

private:
    StorageDictionary _storage;
    const RewardProperties& _props;
    Mevo::Balance& _balance;
    struct Saved;
    int _rewardLevel = 0;
    std::int64_t _currentValue = 0;
};

} // namespace Mevo
