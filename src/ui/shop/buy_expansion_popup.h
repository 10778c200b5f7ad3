// The price of a block of land, with a button for each currency that can buy it.
#pragma once

#include "ui/popups/popup.h"
#include "values/currency_type.h"

namespace Mevo {

class ThemedButton;

class BuyExpansionPopup final : public Popup {
public:
    BuyExpansionPopup();

    void Open(const PopupRequestPtr& request) override;
    void OnCoinsButtonClicked() { TryToBuyExpansion(CurrencyType::Cash); }
    void OnGemsButtonClicked() { TryToBuyExpansion(CurrencyType::Gold); }
    void TryToBuyExpansion(CurrencyType type);

private:
    ThemedButton* _coinsButton = nullptr;
    ThemedButton* _gemsButton = nullptr;
};

} // namespace Mevo
