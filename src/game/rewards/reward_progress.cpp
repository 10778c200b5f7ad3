#include "game/rewards/reward_progress.h"

#include "game/economy/balance.h"
#include "properties/objects/reward_properties.h"

#include <algorithm>
#include <utility>

namespace Mevo {

RewardProgress::RewardProgress(StorageDictionary storage, const RewardProperties& props, Mevo::Balance& balance,
                               Island& island)
    : _island(island),
      _storage(storage),
      _props(props),
      _balance(balance),
      _rewardLevel(std::max(0, storage.Get<int>(RewardLevelKey))),
      _currentValue(storage.Get<std::int64_t>(CurrentValueKey)) {}

StorageDictionary RewardProgress::Serialize() {
    _storage.Set(RewardNameKey, RewardName());
    _storage.Set(RewardLevelKey, _rewardLevel);
    _storage.Set(CurrentValueKey, _currentValue);
    return _storage;
}

const std::string& RewardProgress::RewardName() const {
    return _props.BaseKey();
}

bool RewardProgress::IsFinished() const {
    return _rewardLevel >= _props.MaxLevel();
}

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
    ++_rewardLevel;
    RewardClaimedEvent.Raise(*this);
    if (CanClaimReward()) RewardCanBeClaimedEvent.Raise(*this);
}

} // namespace Mevo
