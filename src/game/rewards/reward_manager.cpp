/*
 * Builds the city's rewards from the table of kinds, restoring each from the part of the save
 * under its name, and keeps the unfinished ones subscribed to the island. A claim comes back
 * through RewardClaimedEvent, and the claim of the last level ends the subscriptions.
 */
#include "game/rewards/reward_manager.h"

#include "game/rewards/reward_kinds.h"
#include "properties/properties.h"

#include <algorithm>

namespace Mevo {

RewardManager::RewardManager(StorageDictionary storage, Island& island, Balance& balance, const Properties& properties)
    : _storage(storage) {
    for (const RewardKind& kind : RewardKinds()) {
        if (const auto* props = properties.GetProperties<RewardProperties>(kind.name))
            _rewardProgressList.push_back(kind.create(_storage.GetStorageDict(kind.name), *props, balance, island));
    }
    // Rewards that came with a later balance follow those that the city already had.
    std::ranges::stable_partition(_rewardProgressList,
                                  [&](const auto& reward) { return _storage.Contains(reward->RewardName()); });

    // Finished rewards are listed but follow no events, so their value stays as it was saved.
    for (const auto& reward : _rewardProgressList) {
        if (reward->IsFinished()) continue;
        reward->RegisterForGameEvents();
        reward->RewardClaimedEvent.Subscribe(this, &RewardManager::OnRewardClaimed);
    }
}

StorageDictionary RewardManager::Serialize() {
    // Overwrites the entries of listed rewards only, which is why stored rewards that the balance
    // lacks survive in the dictionary.
    for (const auto& reward : _rewardProgressList) _storage.SetOrRemove(reward->RewardName(), reward);
    return _storage;
}

RewardProgress* RewardManager::GetRewardProgress(std::string_view name) const {
    const auto found = std::ranges::find(_rewardProgressList, name, &RewardProgress::RewardName);
    return found == _rewardProgressList.end() ? nullptr : found->get();
}

void RewardManager::UnregisterAllRewardEvents() {
    for (const auto& reward : _rewardProgressList) Unregister(*reward);
}

// With three levels, the first two claims change nothing here and the third unsubscribes. That
// happens while RewardClaimedEvent is still being raised, so its list of subscribers changes
// during the raise.
void RewardManager::OnRewardClaimed(RewardProgress& reward) {
    if (reward.IsFinished()) Unregister(reward);
}

void RewardManager::Unregister(RewardProgress& reward) {
    reward.UnregisterForGameEvents();
    reward.RewardClaimedEvent.UnsubscribeAll(this);
}

} // namespace Mevo
