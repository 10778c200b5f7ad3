/*
 * Fills the popup of one reward and the list of all rewards, both with RewardDisplay cards.
 * Opening calls the base first, because the request can be read only from then on; closing unties
 * the cards from their rewards before the base closes, so no event redraws a closed popup.
 */
#include "ui/rewards/reward_popups.h"

#include "core/tweening/tweener.h"
#include "engine/ui/scroll_rect.h"
#include "game/rewards/reward_manager.h"
#include "game/rewards/reward_requests.h"
#include "session/game.h"
#include "ui/rewards/reward_display.h"
#include "widgets/layout/recycler_grid_layout_group.h"

namespace Mevo {

void RewardPopup::Open(const PopupRequestPtr& request) {
    Popup::Open(request);
    _rewardProgress = &GetRequest<RewardPopupRequest>()->Progress();
    _rewardItem->Init(_game->PopupManager(), *_rewardProgress);

    const bool canClaim = _rewardProgress->CanClaimReward();
    _claimButtonObject->SetActive(canClaim);
    _okIcon->Object().SetActive(canClaim);
    if (!canClaim) return;
    // The view is reused, so the animation may still be running or stand at its end from the last
    // time.
    if (_okIcon->IsPlaying()) _okIcon->Stop();
    _okIcon->Reset();
    _okIcon->Play();
}

void RewardPopup::Close() {
    _rewardItem->Deinit();
    _rewardProgress = nullptr;
    Popup::Close();
}

void RewardPopup::OnClaimClicked() {
    // Null once closed, so a late click claims nothing.
    if (_rewardProgress) _rewardProgress->ClaimReward();
    OnCloseClicked();
}

void RewardListPopup::Open(const PopupRequestPtr& request) {
    Popup::Open(request);
    _gridLayout->Init(_game->RewardManager().RewardCount(), {this, &RewardListPopup::InitRewardItem});
    _scrollView->SetHorizontalNormalizedPosition(0);
}

void RewardListPopup::Close() {
    // Untied before the grid puts its instances back.
    for (auto* card : Object().GetAllInChildren<RewardDisplay>(true)) card->Deinit();
    _gridLayout->PushInstances();
    Popup::Close();
}

bool RewardListPopup::InitRewardItem(SceneObject& instance, int index) {
    const RewardManager& rewards = _game->RewardManager();
    // Refuses an index outside the rewards, such as 12 when there are 12.
    if (index < 0 || index >= rewards.RewardCount()) return false;
    instance.Get<RewardDisplay>()->Init(_game->PopupManager(), rewards.GetRewardProgress(index));
    return true;
}

} // namespace Mevo
