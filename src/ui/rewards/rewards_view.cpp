/*
 * Puts a button in the strip for each reward that is unfinished when the view is filled, and keeps
 * those nearest their targets in front. The view makes the buttons, sorts them and hides those
 * beyond the limit, while each button looks after its own claim icon. Both listen to the same
 * reward progress objects, so a changed value or a claim updates the icon and the order
 * separately.
 */
#include "ui/rewards/rewards_view.h"

#include "engine/log/log.h"
#include "engine/ui/image.h"
#include "game/rewards/reward_manager.h"
#include "game/rewards/reward_requests.h"
#include "popups/popup_manager.h"

#include "widgets/assets/sprite_collections.h"
#include <algorithm>

namespace Mevo {
namespace {

/// A reward without a target has no ratio, and goes last.
float Closeness(const RewardButton* button) {
    return button->Progress().CurrentTarget() > 0 ? button->Progress().Percentage() : -1;
}

} // namespace

void RewardButton::Init(PopupManager& popupManager, RewardProgress& progress) {
    _popupManager = &popupManager;
    _progress = &progress;
    progress.RewardCanBeClaimedEvent.Subscribe(this, &RewardButton::UpdateClaimable);
    progress.RewardClaimedEvent.Subscribe(this, &RewardButton::UpdateClaimable);
    progress.RewardValueChangedEvent.Subscribe(this, &RewardButton::UpdateClaimable);
    Object().SetName(progress.RewardName());
    _rewardIcon->SetSprite(
        RewardSpriteAssetCollection::Instance()->GetRewardSmallSpriteOrDefault(progress.RewardName()));
    // The events report later changes only, so the icon needs this first update.
    UpdateClaimable();
}

void RewardButton::OnRewardButtonClick() {
    _popupManager->RequestPopup<RewardPopupRequest>(*_progress);
}

void RewardButton::UpdateClaimable() {
    _claimableIcon->SetActive(_progress->CanClaimReward());
}

void RewardsView::Init(PopupManager& popupManager, RewardManager& rewardManager) {
    const Action reorder{this, [this] { ReorderRewardButtons(false); }};
    for (int index = 0; index < rewardManager.RewardCount(); ++index) {
        RewardProgress& progress = rewardManager.GetRewardProgress(index);
        if (progress.IsFinished()) {
            Log::Info("Max reward level for {}, skipping button", progress.RewardName());
            continue;
        }
        progress.RewardValueChangedEvent.Subscribe(this, reorder);
        progress.RewardClaimedEvent.Subscribe(this, reorder);
        // The new button is initialised before any sort, because sorting reads its progress.
        _sortedRewardButtonList.emplace_back(&RewardButton::Create(Object()))->Init(popupManager, progress);
    }
    // Forced, because rewards that are already in order would otherwise skip the visibility limit
    // below.
    ReorderRewardButtons(true);
}

void RewardsView::ReorderRewardButtons(bool force) {
    if (!force && std::ranges::is_sorted(_sortedRewardButtonList, std::greater(), Closeness)) return;
    // Ratios of 0.2, 0.9 and 0.5 become 0.9, 0.5 and 0.2; equal ones keep their earlier order, so
    // they do not swap places on an update.
    std::ranges::stable_sort(_sortedRewardButtonList, std::greater(), Closeness);
    for (int index = 0; RewardButton * button : _sortedRewardButtonList) {
        button->Object().SetActive(index++ < MaxButtonsVisible);
        // Moving each button to the end in turn leaves the siblings in list order.
        button->Object().SetAsLastSibling();
    }
}

} // namespace Mevo
