// The materials that the player still lacks, and the way to get them.
#pragma once

#include "ui/popups/popup.h"
#include "values/currency.h"

#include <memory>
#include <optional>
#include <vector>

namespace Mevo {

class CurrencyView;
class Image;
class LocalizedText;
class MissingCurrencies;

class NotEnoughMaterialsPopup final : public Popup {
public:
    NotEnoughMaterialsPopup();

    void Open(const PopupRequestPtr& request) override;
    void Close() override;

    void OnBuyButtonClicked();

private:
    CurrencyView& CreateRow();
    void ShowMissing(bool isRedrawn);
    void UpdatePurchaseCostLabel();
    void OnBalanceChanged();
    /// The whole required amount of the first currency that is short and can be bought.
    std::optional<Currency> FirstShortPrice() const;

    SceneObject* _missingMaterialsLayout = nullptr;
    SceneObject* _purchaseButton = nullptr;
    SceneObject* _purchaseCost = nullptr;
    LocalizedText* _purchaseButtonCostLabel = nullptr;

    std::shared_ptr<MissingCurrencies> _missingCurrencies;
    std::vector<CurrencyView*> _currencyViews;
};

} // namespace Mevo
