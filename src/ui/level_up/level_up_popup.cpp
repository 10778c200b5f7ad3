/*
 * Fills the level-up popup on opening and pays its reward on closing. Open takes reward and
 * unlocked buildings from the request, while the button handlers and Close both go through
 * Collect, which pays once per opening. Close also undoes what Open built and started, so that the
 * same popup can be opened again.
 */
#include "ui/level_up/level_up_popup.h"

#include "core/tweening/tweener.h"
#include "engine/graphics/scene/particle_system.h"
#include "game/economy/balance.h"
#include "game/economy/level_up_popup_request.h"
#include "localization/components/localized_text.h"
#include "localization/localization.h"
#include "properties/properties.h"
#include "services/analytics/analytics.h"
#include "widgets/currency/currency_animation_source.h"

namespace Mevo {
namespace {

bool LookAlike(const BuildingProperties* first, const BuildingProperties* second) {
    // Buildings without a sprite reference never match. Only neighbours are merged by the caller:
    // A, A, B, A becomes A, B, A.
    return !first->SpriteReference().empty() && first->SpriteReference() == second->SpriteReference();
}

} // namespace

void LevelUpPopup::Open(const PopupRequestPtr& request) {
    Popup::Open(request);
    const auto shown = GetRequest<LevelUpPopupRequest>();
    _hasCollected = false;
    _rewards = shown->Props().GameProperties().GetLevelProperties(shown->NewLevel()).RewardReachingThisLevel();

    _levelLabel->SetLocalizedString(Localization::Integer(shown->NewLevel()));
    _rewardsContainer->SetActive(!_rewards.IsEmpty());
    for (const RewardLine& line : _rewardLines) {
        line.root.SetActive(_rewards.GetValue(line.type) > 0);
        line.label.SetLocalizedString(LocalizedCurrency(_rewards, line.type));
        // The source gets the address of the member, not of a local, so it stays valid after Open
        // returns.
        line.source.Init(&_rewards);
    }

    auto buildings = shown->Props().BuildingsUnlockedAt(shown->NewLevel());
    buildings.erase(std::unique(buildings.begin(), buildings.end(), LookAlike), buildings.end());
    _buildingsContainer->SetActive(!buildings.empty());
    for (const auto* building : buildings) _unlockedBuildingInstances.push_back(&CreateBuildingCard(*building));

    for (Tweener* tweener : _openTweeners) tweener->Play();
    _particles->Play();
}

void LevelUpPopup::OnCloseClicked() {
    Collect();
    Popup::OnCloseClicked();
}

void LevelUpPopup::Close() {
    // Covers closings that bypass the button; after a successful payment it does nothing.
    Collect();
    for (SceneObject* card : std::exchange(_unlockedBuildingInstances, {})) {
        card->SetActive(false);
        card->Destroy();
    }
    for (Tweener* tweener : _openTweeners)
        if (tweener->IsPlaying()) tweener->Stop();
    _particles->Stop();
    _particles->Clear();
    Popup::Close();
}

void LevelUpPopup::Collect() {
    const auto request = GetRequest<LevelUpPopupRequest>();
    // The flag is set before paying, so a nested call returns here. The result then replaces it,
    // and a failed payment can be tried again by the next call.
    if (!request || std::exchange(_hasCollected, true)) return;
    _hasCollected = request->Balance().EarnCurrencies(_rewards, &_rewards);
    if (!_hasCollected) return;
    // Recorded only after payment: XPLevelView starts from the last rewarded level, so an unpaid
    // one comes up again.
    request->Balance().XPLevel().LevelRewarded(request->NewLevel());
    for (const RewardLine& line : _rewardLines)
        if (_rewards.GetValue(line.type) > 0)
            Analytics::EarnVirtualCurrency(_rewards.GetCurrency(line.type), Analytics::ItemNameLevelUp);
}

} // namespace Mevo
