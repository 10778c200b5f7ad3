// What each kind of reward counts, and the events of the island that it follows for that.
#pragma once

#include "game/rewards/reward_progress.h"

#include <memory>
#include <span>

namespace Mevo {

struct RewardKind {
    /// Also the base key of its balance object and the name of its icon.
    const char* name;
    std::unique_ptr<RewardProgress> (*create)(StorageDictionary, const RewardProperties&, Balance&, Island&);
};

/// In the order in which a new city lists them.
std::span<const RewardKind> RewardKinds();

} // namespace Mevo
