// The counter of cash or gold. It shows a loss at once, and a gain when its flying currency lands.
#pragma once

#include "monetisation/popup_requests.h"
#include "values/earn_source.h"
#include "widgets/currency/currency_tween_helper.h"

namespace Mevo {

class Balance;
class PopupManager;

class HUDCurrencyView final : public CurrencyTweenHelper {
public:
    HUDCurrencyView(CurrencyType currencyType, IAPShopTabs iapShopTabType, RectTransform& icon, LocalizedText& label)
        : CurrencyTweenHelper(icon), _currencyType(currencyType), _iapShopTabType(iapShopTabType), _label(label) {}

    void Init(Balance& balance, PopupManager& popupManager);
    void FlyingCurrencyFinishedPlaying(const Currency& earnedCurrency) override;
    void OnClicked();

private:
    void UpdateValue(Decimal value) override;
    void OnBalanceChanged(const Currencies& oldBalance, const Currencies& newBalance, const EarnSource&);
    void CountBy(std::int64_t amount);

    CurrencyType _currencyType;
    IAPShopTabs _iapShopTabType;
    LocalizedText& _label;
    PopupManager* _popupManager = nullptr;
    Decimal _currentValue;
    std::int64_t _endValue = 0;
};

} // namespace Mevo
