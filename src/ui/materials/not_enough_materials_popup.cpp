/*
 * Lists the currencies that are still missing and keeps the list in step with the balance while
 * the popup is open. Open subscribes to balance changes, each change redraws the rows or closes
 * the popup once nothing is missing, and Close unsubscribes. The buy button purchases what is
 * missing or, if that cannot be done, passes on to the popup for a lack of currency.
 */
#include "ui/materials/not_enough_materials_popup.h"

#include "game/buildings/materials_requests.h"
#include "localization/components/localized_text.h"
#include "localization/localization.h"
#include "monetisation/popup_requests.h"
#include "popups/popup_manager.h"
#include "session/game.h"
#include "widgets/currency/currency_view.h"

namespace Mevo {

void NotEnoughMaterialsPopup::Open(const PopupRequestPtr& request) {
    Popup::Open(request);
    _missingCurrencies = GetRequest<NotEnoughMaterialsPopupRequest>()->MissingCurrencies();
    _missingCurrencies->Balance().BalanceChangedEvent.Subscribe(this, &NotEnoughMaterialsPopup::OnBalanceChanged);
    ShowMissing(false);
}

// Both members are emptied before their old contents are dealt with, so a second call finds
// nothing to unsubscribe or destroy. Rows are switched off before they are destroyed, so that they
// leave the layout at once.
void NotEnoughMaterialsPopup::Close() {
    if (const auto missing = std::exchange(_missingCurrencies, nullptr))
        missing->Balance().BalanceChangedEvent.UnsubscribeAll(this);
    for (auto* view : std::exchange(_currencyViews, {})) {
        view->Object().SetActive(false);
        view->Object().Destroy();
    }
    Popup::Close();
}

// Rows are reused, and new ones are made only when there are too few. With three rows and two
// currencies missing, the index stops at 2, so the third row is hidden and kept for later.
void NotEnoughMaterialsPopup::ShowMissing(bool isRedrawn) {
    const Currencies missing = _missingCurrencies->Missing();
    while (std::ssize(_currencyViews) < missing.KeyCount()) _currencyViews.push_back(&CreateRow());
    for (int index = 0; auto* view : _currencyViews) {
        const bool isUsed = index < missing.KeyCount();
        view->Object().SetActive(isUsed);
        if (isUsed)
            view->Init(missing.GetCurrency(index++), nullptr,
                       isRedrawn ? CurrencyView::TextStyleXTimes : CurrencyView::TextStylePlain);
    }
    UpdatePurchaseCostLabel();
}

void NotEnoughMaterialsPopup::UpdatePurchaseCostLabel() {
    const Currency cost = _missingCurrencies->PurchaseCost();
    _purchaseButtonCostLabel->SetLocalizedString(LocalizedCurrency(cost));
    _purchaseCost->SetActive(!cost.IsEmpty());
    _purchaseButton->SetActive(FirstShortPrice().has_value());
}

// The result is what is required, not what is lacking: with 500 Gold required and 200 missing it
// is 500. Cash and Gold are the only currencies considered, in the order in which Missing lists
// them.
std::optional<Currency> NotEnoughMaterialsPopup::FirstShortPrice() const {
    for (const Currency& missing : _missingCurrencies->Missing()) {
        if (missing.IsMatchingName(CurrencyType::Cash) || missing.IsMatchingName(CurrencyType::Gold))
            return _missingCurrencies->Required().GetCurrency(missing);
    }
    return std::nullopt;
}

void NotEnoughMaterialsPopup::OnBalanceChanged() {
    if (!_missingCurrencies) return;
    if (_missingCurrencies->Missing().IsEmpty()) {
        _game->PopupManager().ClosePopup(_request);
    } else {
        ShowMissing(true);
    }
}

// The request is held in a local because the purchase can raise the balance event, and
// OnBalanceChanged may then close this popup and clear its members. For the same reason the popup
// is closed here only if it is still open.
void NotEnoughMaterialsPopup::OnBuyButtonClicked() {
    auto& popups = _game->PopupManager();
    const auto request = GetRequest<NotEnoughMaterialsPopupRequest>();
    if (_missingCurrencies->CanPurchaseCurrencies()) {
        request->MissingCurrencies()->PurchaseCurrencies();
        if (popups.IsOpen(request)) popups.ClosePopup(request);
    } else if (const auto price = FirstShortPrice()) {
        popups.RequestPopup<NotEnoughCurrencyPopupRequest>(*price);
    }
}

} // namespace Mevo
