/*
 * Shows a row for each currency of its request and has the request collected when it goes.
 * Collecting is reached from the button, from Close and from the manager's closed event, often
 * more than once for one request, so nothing here may rely on being the only caller.
 */
#include "ui/rewards/receive_currencies_popup.h"

#include "game/economy/receive_currencies_popup_request.h"
#include "session/game.h"
#include "widgets/currency/currency_animation_source.h"

namespace Mevo {

void ReceiveCurrenciesPopup::Init(Game& game) {
    Popup::Init(game);
    // A request that is closed beneath another one of its kind never reaches Close.
    game.PopupManager().PopupClosedEvent.Subscribe(this, [](const PopupRequestPtr& closed) {
        // The event comes for popups of every type; the cast gives null for the others.
        if (auto* request = dynamic_cast<ReceiveCurrenciesPopupRequest*>(closed.get())) request->Collect();
    });
}

void ReceiveCurrenciesPopup::Open(const PopupRequestPtr& request) {
    Popup::Open(request);
    CreateRows();
}

void ReceiveCurrenciesPopup::Refresh(const PopupRequestPtr& request) {
    DestroyRows();
    Popup::Refresh(request);
    CreateRows();
}

void ReceiveCurrenciesPopup::Close() {
    // First, while the request is still held: once the base has closed, GetRequest gives null.
    CollectCurrencies();
    DestroyRows();
    Popup::Close();
}

void ReceiveCurrenciesPopup::OnCollectClicked() {
    // Collecting may change what the popup shows. The copy makes sure that only the collected
    // request is closed.
    const PopupRequestPtr request = _request;
    CollectCurrencies();
    if (IsShowingRequest(request)) OnCloseClicked();
}

void ReceiveCurrenciesPopup::CollectCurrencies() {
    if (const auto request = GetRequest<ReceiveCurrenciesPopupRequest>()) request->Collect();
}

void ReceiveCurrenciesPopup::CreateRows() {
    for (const Currency& currency : GetRequest<ReceiveCurrenciesPopupRequest>()->ToReceive())
        _views.push_back(&CreateRow(currency));
}

void ReceiveCurrenciesPopup::DestroyRows() {
    for (SceneObject* row : std::exchange(_views, {})) {
        row->GetInChildren<CurrencyAnimationSource>()->Deinit();
        row->SetActive(false);
        row->Destroy();
    }
}

} // namespace Mevo
