/*
 * Waits for a quiet moment and then asks for one cross-promotion popup. TryCrossPromo goes through
 * the conditions in order and stops at the first unmet one, leaving a single event subscription or
 * timer that runs it again from the top. Once a popup has been requested, or no advert was found,
 * it leaves no retry behind. Init must come first, as the other methods read _models, which holds
 * references whose targets must outlive their use here.
 */
#include "monetisation/crosspromo/ad_promo_availability_checker.h"

#include "engine/input/multi_touch_input_module.h"
#include "engine/routines/action_invoker.h"
#include "game/economy/balance.h"
#include "game/pacing/session_restarter.h"
#include "game/stats/seconds_played_counter.h"
#include "monetisation/adverts/interstitial_ads.h"
#include "monetisation/crosspromo/cross_promo_popup_request.h"
#include "monetisation/crosspromo/crosspromo_manager.h"
#include "popups/popup_manager.h"
#include "properties/objects/service_properties.h"

namespace Mevo {

void AdPromoAvailabilityChecker::Init(const Models& models) {
    _models.emplace(models);
    TryCrossPromo();
}

bool AdPromoAvailabilityChecker::IsPreloaded() {
    // An interstitial whose picture was released is no longer valid and is replaced too.
    if (!_interstitial || !_interstitial->IsValid()) _interstitial = _models->manager.Interstitial();
    return _interstitial != nullptr;
}

void AdPromoAvailabilityChecker::CrossPromoShown() {
    _lastPromoScreenShownTimeInSeconds = _models->secondsPlayedCounter.SecondsPlayed();
}

// Of the first of the play-time rules that is not met.
double AdPromoAvailabilityChecker::SecondsUntilAllowed() const {
    const CrossPromoProperties& rules = _models->properties;
    const auto played = double(_models->secondsPlayedCounter.SecondsPlayed());
    // A positive entry is the time still missing. With a minimum of 30 minutes and 28 played, the
    // first is 120 seconds; with a popup cooldown of 600, a popup at 1000 and 1200 played, the
    // last is 400.
    const double waits[] = {
        (double(rules.MinimumTotalPlayedInMinutes()) - double(_models->gameStats.MinutesPlayed())) * 60,
        double(rules.MinimumSessionPlayTimeInSeconds()) - played,
        rules.CooldownAfterInterstitialInSeconds() -
            (DateTime::UtcNow() - _models->interstitialAds.LastShownTime()).TotalSeconds(),
        _lastPromoScreenShownTimeInSeconds
            ? double(rules.CooldownBetweenPopupsInSeconds()) + double(*_lastPromoScreenShownTimeInSeconds) - played
            : 0,
    };
    // Gives the first wait, not the longest, as TryCrossPromo checks again after it.
    for (const double wait : waits)
        if (wait > 0) return wait;
    return 0;
}

void AdPromoAvailabilityChecker::RetryAfter(double seconds) {
    ActionInvoker::Invoke(*this, {this, &AdPromoAvailabilityChecker::TryCrossPromo}, float(seconds), true);
}

void AdPromoAvailabilityChecker::TryCrossPromo() {
    constexpr auto Again = &AdPromoAvailabilityChecker::TryCrossPromo;
    XPLevel& level = _models->balance.XPLevel();
    PopupManager& popups = _models->popupManager;
    SessionRestarter& restarter = _models->sessionRestarter;
    // Drops whatever wait led here, so that attempts cannot pile up.
    ActionInvoker::CancelInvoke(*this, {this, Again});
    level.LevelChangedEvent.Unsubscribe(this, Again);
    popups.PopupClosedEvent.Unsubscribe(this, Again);
    restarter.CriticalProcessListEvent.Unsubscribe(this, Again);

    if (level.Level() < _models->properties.MinimumLevel()) return level.LevelChangedEvent.Subscribe(this, Again);
    if (const double wait = SecondsUntilAllowed(); wait > 0) return RetryAfter(wait);
    if (popups.IsShowingPopup()) return popups.PopupClosedEvent.Subscribe(this, Again);
    if (restarter.HasCriticalProcesses()) return restarter.CriticalProcessListEvent.Subscribe(this, Again);
    // With a minimum of 5 seconds and the last input 3.5 seconds ago, the retry comes in 1.5.
    const double idle = FrameClock::UnscaledTime() - MultiTouchInputModule::PreviousProcessedInputTime();
    if (const double wait = _models->properties.MimimumUserIdlenessInSeconds() - idle; wait > 0)
        return RetryAfter(wait);
    // With no advert to show, the time is still recorded and no further attempt is set up.
    if (!IsPreloaded()) return CrossPromoShown();

    popups.RequestPopup<CrossPromoPopupRequest>(_interstitial);
    popups.PopupClosedEvent.Subscribe(this, &AdPromoAvailabilityChecker::OnCrossPromoPopupClosed);
}

void AdPromoAvailabilityChecker::OnCrossPromoPopupClosed(const PopupRequestPtr& request) {
    // Other popups may close first; the time is taken when this one closes.
    if (request->GetPopupType() != PopupType::CrossPromoPopup) return;
    _models->popupManager.PopupClosedEvent.UnsubscribeAll(this);
    CrossPromoShown();
}

} // namespace Mevo
