/*
 * Offers a video through a popup, then holds the reward until it is collected. ShowVideoAd asks
 * the player, the green button passes the request to VideoAds, and its callback starts the
 * cool-down and adds the reward. CollectRewards later moves that into the balance. Rewards and a
 * running cool-down are saved, and a restored cool-down gets its time keeper and callback in
 * ResolveDependencies, which must run before the object is queried.
 */
#include "monetisation/adverts/hud_video_ads.h"

#include "game/economy/balance.h"
#include "localization/localization.h"
#include "monetisation/adverts/video_ads.h"
#include "persistence/storage/stored_field.h"
#include "popups/generic_popup_request.h"
#include "properties/objects/service_properties.h"
#include "services/analytics/analytics.h"

#include <algorithm>

namespace Mevo {

struct HUDVideoAds::Saved {
    static constexpr auto Cooldown = BuiltIfHeld(&HUDVideoAds::_cooldownRoutine, "CooldownRoutine");
    static constexpr FieldList Fields{Field(&HUDVideoAds::_rewards, "Rewards"), Cooldown};
};

HUDVideoAds::HUDVideoAds(StorageDictionary storage) : _storage(storage) {
    Saved::Fields.Restore(storage, *this);
    // Without a stored cool-down the pointer stays null, which the other methods read as no
    // cool-down of its own.
    if (Saved::Cooldown.IsIn(storage)) _cooldownRoutine = std::make_shared<DelayedAction>(Saved::Cooldown.In(storage));
}

void HUDVideoAds::ResolveDependencies(const VideoAdsProperties& props, VideoAds& videoAds, Balance& balance,
                                      Mevo::PopupManager& popupManager, Mevo::TimeKeeper& timeKeeper) {
    _props = &props;
    _videoAds = &videoAds;
    _balance = &balance;
    _popupManager = &popupManager;
    _timeKeeper = &timeKeeper;
    videoAds.VideoAvailabilityChangedEvent.Subscribe(this, &HUDVideoAds::FireVideoAvailabilityChangedEvent);
    if (_cooldownRoutine) {
        _cooldownRoutine->ResolveDependencies(timeKeeper, true, {this, &HUDVideoAds::CooldownComplete});
        _cooldownRoutine->EndIfIdle();
    }
}

StorageDictionary HUDVideoAds::Serialize() {
    Saved::Fields.Write(_storage, *this);
    return _storage;
}

bool HUDVideoAds::HasProviders() const {
    return _videoAds->HasProviders();
}

float HUDVideoAds::RemainingCooldownSeconds() const {
    const double own = _cooldownRoutine ? _cooldownRoutine->RemainingTimeSeconds() : 0;
    // The longer wait wins: 30 seconds of its own and 7200 from the daily limit give 7200. The
    // zero keeps a negative remainder from getting out.
    return std::max({0.0f, _videoAds->RemainingCooldownSeconds(), float(own)});
}

bool HUDVideoAds::IsReady() const {
    return RemainingCooldownSeconds() <= 0 && _videoAds->IsReady();
}

void HUDVideoAds::ShowVideoAd() {
    if (!IsReady()) return;
    // Refusing or closing raises the availability event, so listeners can refresh although no
    // video was shown.
    const Action declined{this, &HUDVideoAds::FireVideoAvailabilityChangedEvent};
    // VideoAds checks readiness again when this runs, as things may have changed while the popup
    // stood open.
    const Action watch{this, [this] { _videoAds->ShowVideoAd({this, &HUDVideoAds::OnVideoShown}); }};
    ShowMessage(
        *_popupManager,
        {.Title = Localization::Key("watch_video"),
         // A language may put the whole sentence otherwise for a count, as Arabic does for one and two.
         .Bodytext = Localization::Format(
             Localization::PluralKey("watch_video_popup_text", GoldReward().Amount()),
             {Localization::Integer(GoldReward().Amount()), Localization::PluralKey("Gold", GoldReward().Amount())}),
         .Greentext = Localization::Key("ok"),
         .GreenAction = watch,
         .Redtext = Localization::Key("cancel"),
         .RedAction = declined,
         .CloseAction = declined});
}

// The cool-down starts even when the video was not completed; only the reward depends on success.
// It is in place before the events are raised, so handlers already see the wait.
void HUDVideoAds::OnVideoShown(bool success) {
    _cooldownRoutine = std::make_shared<DelayedAction>(*_timeKeeper, _props->CooldownPeriodInSeconds(), 1, true,
                                                       Action(this, &HUDVideoAds::CooldownComplete));
    if (success) {
        _rewards += GoldReward();
        RewardChangedEvent.Raise();
    }
    VideoWatchedEvent.Raise();
}

void HUDVideoAds::CooldownComplete() {
    // Dropped before the event, so handlers that ask for the remaining time no longer count it.
    _cooldownRoutine.reset();
    FireVideoAvailabilityChangedEvent();
}

Currencies HUDVideoAds::CollectRewards(const Currencies& wantToConsume) {
    // Asking for 5 gold with 3 earned leaves 2 missing, so 3 are collected.
    Currencies collected = wantToConsume - _rewards.MissingCurrencies(wantToConsume);
    // The rewards are reduced only after the balance has accepted them; a refusal leaves them to
    // be collected later.
    if (!_balance->EarnCurrencies(collected, nullptr)) return {};
    _rewards -= collected;
    for (const Currency& currency : collected) Analytics::EarnVirtualCurrency(currency, Analytics::ItemNameVideoReward);
    RewardEarnedEvent.Raise(collected);
    return collected;
}

} // namespace Mevo
