// The strip of the heads-up display that shows the rewards closest to their targets.
#pragma once

#include "engine/scene/component.h"
#include "widgets/theme/place.h"

#include <vector>

namespace Mevo {

class Image;
class PopupManager;
class RewardManager;
class RewardProgress;

class RewardButton final : public Component {
public:
    static RewardButton& Create(SceneObject& strip);

    void Init(PopupManager& popupManager, RewardProgress& progress);
    void OnRewardButtonClick();

    // Call only after `Init`, which sets the pointer dereferenced here.
    RewardProgress& Progress() const { return *_progress; }

private:
    void UpdateClaimable();

    Image* _rewardIcon = nullptr;
    SceneObject* _claimableIcon = nullptr;
    PopupManager* _popupManager = nullptr;
    RewardProgress* _progress = nullptr;
};

class RewardsView final : public Component {
public:
    // Limits the active buttons, not those created: with seven rewards, two stay in the list but
    // hidden, ready to move up.
    static constexpr int MaxButtonsVisible = 5;

    static RewardsView& Create(Theme::Parent parent, Theme::Place place);

    void Init(PopupManager& popupManager, RewardManager& rewardManager);

private:
    // With `force`, visibility and sibling order are applied even if the list is sorted already.
    void ReorderRewardButtons(bool force);

    // Ordered by falling closeness after each reorder.
    std::vector<RewardButton*> _sortedRewardButtonList;
};

} // namespace Mevo
