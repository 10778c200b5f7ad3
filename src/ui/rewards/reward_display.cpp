/*
 * Ties a card to one reward's progress and redraws it when that progress raises an event. A
 * changed value redraws the bar and the background; a claim redraws the whole card, since the
 * target, the text and the pay depend on the level. A null _progress marks a card without a
 * reward, on which the handlers do nothing.
 */
#include "ui/rewards/reward_display.h"

#include "engine/graphics/pictures/sprite.h"
#include "engine/ui/image.h"
#include "game/rewards/reward_progress.h"
#include "game/rewards/reward_requests.h"
#include "localization/components/localized_text.h"
#include "localization/localization.h"
#include "popups/popup_manager.h"
#include "properties/objects/reward_properties.h"
#include "widgets/assets/sprite_collections.h"

namespace Mevo {
namespace {

/// Two longer numbers would not fit the bar.
constexpr std::int64_t LargestShownTarget = 999'999;

} // namespace

void RewardDisplay::Init(PopupManager& popupManager, RewardProgress& progress) {
    // A recycled card may still be tied to another reward, whose events would go on redrawing it.
    Deinit();
    _popupManager = &popupManager;
    _progress = &progress;
    Object().SetName(progress.RewardName());
    _rewardIcon->SetSprite(RewardSpriteAssetCollection::Instance()->GetRewardSpriteOrDefault(progress.RewardName()));
    progress.RewardValueChangedEvent.Subscribe(this, &RewardDisplay::UpdateProgress);
    progress.RewardClaimedEvent.Subscribe(this, &RewardDisplay::UpdateLevel);
    UpdateLevel();
}

void RewardDisplay::Deinit() {
    // The pointer is cleared first, so a second call finds nothing to do.
    if (RewardProgress* progress = std::exchange(_progress, nullptr)) {
        progress->RewardValueChangedEvent.UnsubscribeAll(this);
        progress->RewardClaimedEvent.UnsubscribeAll(this);
    }
}

void RewardDisplay::OpenRewardPopup() {
    if (_progress) _popupManager->RequestPopup<RewardPopupRequest>(*_progress, false);
}

void RewardDisplay::UpdateProgress() {
    if (!_progress) return;
    const std::int64_t target = _progress->CurrentTarget();
    // Capped at the target: 130 of 100 is shown as 100.
    const auto value = Localization::Integer(std::min(_progress->CurrentValue(), target));
    // 250 of 1,000 is shown as a fraction, but with a target of 2,000,000 the value stands alone.
    _progressLabel->SetLocalizedString(
        target > LargestShownTarget
            ? value
            : Localization::Format(Localization::Key("fraction"), {value, Localization::Integer(target)}));
    // Without a positive target the bar stays empty and no percentage is asked for.
    _progressBar->SetFillAmount(target > 0 ? _progress->Percentage() : 0);
    _background->SetSprite(Sprites::Find(_progress->CanClaimReward() ? "card_gold" : "card"));
}

void RewardDisplay::UpdateLevel() {
    if (!_progress) return;
    UpdateProgress();
    const RewardProperties& props = _progress->Props();
    _descriptionLabel->SetLocalizedString(
        Localization::Format(Localization::PluralKey(props.StringReference(), _progress->CurrentTarget()),
                             {Localization::Integer(_progress->CurrentTarget())}));
    _finishedMark->SetActive(_progress->IsFinished());

    // IsFinished is asked first, so the pay is never looked up by the level of a finished reward.
    const Currencies pay =
        _progress->IsFinished() ? Currencies() : props.RewardCurrencies().at(_progress->RewardLevel());
    // Slots fill from the front in the order of the loop, and currencies that pay nothing take
    // none. With no gold, 50 cash and 10 XP, cash gets the first slot and XP the second; when all
    // three pay, XP finds no slot left.
    auto slot = _rewardDisplayItems.begin();
    for (const CurrencyType type : {CurrencyType::Gold, CurrencyType::Cash, CurrencyType::XP}) {
        const Currency item = pay.GetCurrency(type);
        if (item.Amount() <= 0 || slot == _rewardDisplayItems.end()) continue;
        slot->root.SetActive(true);
        slot->icon.SetSprite(CurrencyAssetCollection::Instance()->GetAsset(type));
        slot->value.SetLocalizedString(LocalizedCurrency(item));
        ++slot;
    }
    // The card may have shown more items for another level or reward.
    for (; slot != _rewardDisplayItems.end(); ++slot) slot->root.SetActive(false);
}

} // namespace Mevo
