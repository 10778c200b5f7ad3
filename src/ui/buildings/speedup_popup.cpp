/*
 * Ties the popup to one timed process. Opening takes the process from the request and starts a
 * routine that redraws the time, the bar and the price until no time remains; closing stops that
 * routine. The speedup button reads the same process, so a price that has just fallen is the one
 * checked and paid.
 */
#include "ui/buildings/speedup_popup.h"

#include "engine/ui/image.h"
#include "game/buildings/building_requests.h"
#include "localization/components/localized_text.h"
#include "localization/localization.h"
#include "monetisation/popup_requests.h"
#include "popups/popup_manager.h"
#include "session/game.h"
#include "ui/shop/building_picture.h"

namespace Mevo {

void SpeedupPopup::Open(const PopupRequestPtr& request) {
    Popup::Open(request);
    const auto shown = GetRequest<SpeedupPopupRequest>();
    _upspeedable = shown->Upspeedable();
    _picture->Show(shown->Icon(), shown->ElementType());
    _completeRoutine = StartRoutine(CompleteRoutine());
}

void SpeedupPopup::Close() {
    StopRoutine(_completeRoutine);
    Popup::Close();
}

Routine SpeedupPopup::CompleteRoutine() {
    while (_upspeedable->HasRemainingTime()) {
        _timerLabel->SetLocalizedString(
            Localization::TimeSpan(TimeSpan::FromSeconds(_upspeedable->RemainingTimeSeconds()), false));
        _progressBarFill->SetFillAmount(_upspeedable->CompletionPercentage());
        _costLabel->SetLocalizedString(LocalizedCurrency(_upspeedable->SpeedupCosts()));
        co_await _upspeedable->WaitForProcessSeconds(1);
    }
    _game->PopupManager().CloseAllPopupsOnTopOf(_request);
}

void SpeedupPopup::OnSpeedupButtonClicked() {
    auto& popups = _game->PopupManager();
    const auto request = GetRequest<SpeedupPopupRequest>();
    // This copy shares ownership, so the process outlives the calls below even if a listener makes
    // the popup let go of it.
    const auto process = _upspeedable;
    if (process->SpeedupAvailable()) {
        if (!process->CanAffordSpeedup()) {
            // Too little currency leaves this popup open under the new request, and the event is
            // not raised.
            popups.RequestPopup<NotEnoughCurrencyPopupRequest>(process->SpeedupCosts());
            return;
        }
        UpspeedableWillSpeedupEvent.Raise(*this);
        process->Speedup();
    }
    // The popup may already have been closed by what the speedup set off, hence the check.
    if (popups.IsOpen(request)) popups.ClosePopup(request);
}

void SpeedupPopup::OnOpenShopButtonClicked() {
    _game->PopupManager().RequestPopup<IAPShopPopupRequest>(IAPShopTabs::Gold);
}

} // namespace Mevo
