/*
 * Holds the value, the level and the claim that the kinds of reward share. Subclasses feed it
 * through SetCurrentValue or Count, which announce a change and the moment a claim becomes
 * possible. ClaimReward pays the level and moves on to the next target without resetting the
 * value.
 */
#include "game/rewards/reward_progress.h"

#include "game/economy/balance.h"
#include "persistence/storage/stored_field.h"
#include "properties/objects/reward_properties.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Mevo {

struct RewardProgress::Saved {
    // The name is the balance's own, and only written (the progress is kept under it), so a file may lack it.
    static constexpr FieldList Fields{
        Field<RewardProgress>(StoredField<std::optional<std::string>>{"rewardName"},
                              [](const RewardProgress& reward) { return std::optional(reward.RewardName()); }),
        Field(&RewardProgress::_rewardLevel, "rewardLevel", 0, Within(0, std::numeric_limits<int>::max())),
        Field(&RewardProgress::_currentValue, "currentValue")};
};

RewardProgress::RewardProgress(StorageDictionary storage, const RewardProperties& props, Mevo::Balance& balance,
                               Island& island)
    : _island(island), _storage(storage), _props(props), _balance(balance) {
    Saved::Fields.Restore(storage, *this);
}

StorageDictionary RewardProgress::Serialize() {
    Saved::Fields.Write(_storage, *this);
    return _storage;
}

const std::string& RewardProgress::RewardName() const {
    return _props.BaseKey();
}

bool RewardProgress::IsFinished() const {
    return _rewardLevel >= _props.MaxLevel();
}

// Whether a claim is possible is compared before and after, so that event marks the crossing
// alone. With a target of 10, going from 9 to 10 raises it and going from 10 to 11 does not.
void RewardProgress::SetCurrentValue(std::int64_t value) {
    if (value == _currentValue) return;
    const bool wasClaimable = CanClaimReward();
    const std::int64_t oldValue = std::exchange(_currentValue, value);
    RewardValueChangedEvent.Raise(*this, oldValue, value);
    if (!wasClaimable && CanClaimReward()) RewardCanBeClaimedEvent.Raise(*this);
}

void RewardProgress::Count(std::int64_t amount) {
    SetCurrentValue(Amounts::Add(_currentValue, amount));
}

// With targets 5, 10 and 20 and a MaxLevel of 3, level 1 gives 10 and level 3 stays at 20. The
// list needs an entry for each level below MaxLevel, as the index is not checked. The 0 for an
// empty list is never claimable.
std::int64_t RewardProgress::CurrentTarget() const {
    const auto& targets = _props.RewardTargetValues();
    if (targets.empty()) return 0;
    return IsFinished() ? targets.back() : targets[_rewardLevel];
}

bool RewardProgress::CanClaimReward() const {
    return !IsFinished() && CurrentTarget() >= 1 && _currentValue >= CurrentTarget();
}

void RewardProgress::ClaimReward() {
    if (!CanClaimReward()) return;
    const Currencies& reward = _props.RewardCurrencies().at(_rewardLevel);
    if (!reward.IsEmpty()) _balance.EarnCurrencies(reward, nullptr);
    // Must follow the payment, which is looked up by the old level, and precede the events, whose
    // listeners should see the new one.
    ++_rewardLevel;
    RewardClaimedEvent.Raise(*this);
    // The value may already cover the next level: at 12 with targets 5 and 10, the first claim
    // makes the second possible at once.
    if (CanClaimReward()) RewardCanBeClaimedEvent.Raise(*this);
}

} // namespace Mevo
