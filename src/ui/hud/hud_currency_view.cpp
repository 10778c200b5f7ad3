/*
 * Keeps the figure on the label apart from the total it is heading for, so that changes which
 * overlap add up. Losses and landed gains both end in CountBy.
 */
#include "ui/hud/hud_currency_view.h"

#include "game/economy/balance.h"
#include "popups/popup_manager.h"

namespace Mevo {

void HUDCurrencyView::Init(Balance& balance, PopupManager& popupManager) {
    _popupManager = &popupManager;
    balance.BalanceChangedEvent.Subscribe(this, &HUDCurrencyView::OnBalanceChanged);
    _endValue = balance.GetValue(_currencyType);
    UpdateValue(_endValue);
}

void HUDCurrencyView::UpdateValue(Decimal value) {
    _currentValue = value;
    _label.SetLocalizedString(Localization::Integer(value.ToLong()));
}

void HUDCurrencyView::OnBalanceChanged(const Currencies& oldBalance, const Currencies& newBalance, const EarnSource&) {
    const std::int64_t change = newBalance.GetValue(_currencyType) - oldBalance.GetValue(_currencyType);
    // A gain is skipped because its flight adds it on landing; counting it here too would turn 100
    // + 50 into 200.
    if (change < 0) CountBy(change);
}

void HUDCurrencyView::FlyingCurrencyFinishedPlaying(const Currency& earnedCurrency) {
    CountBy(earnedCurrency.Amount());
    PopIcon();
}

void HUDCurrencyView::CountBy(std::int64_t amount) {
    // A loss of 30 while counting from 100 to 150 turns the count towards 120.
    _endValue += amount;
    TweenTo(_currentValue, Decimal(_endValue));
}

void HUDCurrencyView::OnClicked() {
    _popupManager->RequestPopup<IAPShopPopupRequest>(_iapShopTabType);
}

} // namespace Mevo
