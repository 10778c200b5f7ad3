/*
 * Sells a jump forward in game time for gold, with time and price both growing by one step per
 * purchase. The count of purchases lives in the engine's state rather than in the popup, so
 * opening it again shows the next step.
 */
#include "ui/timewarp/timewarp_popup.h"

#include "engine/engine.h"
#include "engine/graphics/pictures/sprite.h"
#include "game/clock/time_keeper.h"
#include "game/economy/balance.h"
#include "localization/components/localized_text.h"
#include "localization/localization.h"
#include "monetisation/popup_requests.h"
#include "popups/generic_popup_request.h"
#include "popups/popup_manager.h"
#include "session/game.h"

namespace Mevo {
namespace {

constexpr double WarpMinutes = 15;
constexpr std::int64_t GoldCost = 1;

/// Outlives scenes and cities, and is never saved.
struct TimewarpOffer {
    static TimewarpOffer& Current() { return Engine::State<TimewarpOffer>(); }

    // The first purchase gives 15 minutes for 1 gold, the third 45 minutes for 3.
    TimeSpan Time() const { return TimeSpan::FromMinutes((boughtThisSession + 1) * WarpMinutes); }
    Currency Cost() const { return {CurrencyType::Gold, (boughtThisSession + 1) * GoldCost}; }

    int boughtThisSession = 0;
};

} // namespace

void TimewarpPopup::Open(const PopupRequestPtr& request) {
    Popup::Open(request);
    _timeAmountText->SetLocalizedString(Localization::TimeSpan(TimewarpOffer::Current().Time(), true));
    _costAmountText->SetLocalizedString(LocalizedCurrency(TimewarpOffer::Current().Cost()));
}

void TimewarpPopup::OnYesClicked() {
    TimewarpOffer& offer = TimewarpOffer::Current();
    // When the gold is short, this popup stays open and the count does not change.
    if (!_game->Balance().CanSpendCurrencies(offer.Cost(), false)) {
        _game->PopupManager().RequestPopup<NotEnoughCurrencyPopupRequest>(offer.Cost());
        return;
    }
    _game->Balance().SpendCurrencies(offer.Cost(), false, Drain::None);
    OnCloseClicked();
    _game->Time().TickGame(offer.Time().TotalSeconds());
    // Counted last, because Time and Cost are worked out from the count on each call. Raised
    // before the tick, the first purchase would cost 1 gold but skip 30 minutes instead of 15.
    ++offer.boughtThisSession;
    ShowMessage(_game->PopupManager(),
                {.Title = Localization::Key("timewarp_title"),
                 .Bodytext = Localization::Key("timewarp_executed"),
                 .Icon = Sprites::Find("picture_timewarp"),
                 .Greentext = Localization::Key("ok")},
                true);
}

} // namespace Mevo
