// The city's rewards: one progress for each kind that the balance defines.
#pragma once

#include "game/rewards/reward_progress.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Mevo {

class Properties;

/// A stored reward that the balance no longer has stays in the save, but is neither listed nor counted.
class RewardManager final : public ICanSerialize, public Receiver {
public:
    /// An empty dictionary starts a new city's rewards.
    RewardManager(StorageDictionary storage, Island& island, Balance& balance, const Properties& properties);
    StorageDictionary Serialize() override;

    int RewardCount() const { return int(_rewardProgressList.size()); }
    RewardProgress& GetRewardProgress(int index) const { return *_rewardProgressList.at(index); }
    /// Null when there is none of that name.
    RewardProgress* GetRewardProgress(std::string_view name) const;

    void UnregisterAllRewardEvents();

private:
    void OnRewardClaimed(RewardProgress& reward);
    void Unregister(RewardProgress& reward);

    StorageDictionary _storage;
    std::vector<std::unique_ptr<RewardProgress>> _rewardProgressList;
};

} // namespace Mevo
