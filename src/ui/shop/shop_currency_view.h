// A shop screen's rolling counter of cash or gold, which leads to the currency packs when it is tapped.
#pragma once

#include "values/currency_type.h"
#include "values/earn_source.h"
#include "widgets/animation/tween_helper.h"
#include "widgets/theme/place.h"

#include <array>
#include <memory>

namespace Mevo {

class Balance;
class Currencies;
class LocalizedText;
class PopupManager;
class ShopPopupRequest;

class ShopCurrencyView final : public TweenHelper {
public:
    using Pair = std::array<ShopCurrencyView*, 2>;
    /// The usual width; a narrower counter has no plus.
    static constexpr float Width = 210;

    /// Adds the counters "CashCounter" and "GoldCounter" to a row.
    static Pair CreatePair(Theme::Parent row);
    ShopCurrencyView(CurrencyType currencyType, LocalizedText& currencyLabel, SceneObject& plus);

    /// The request is the shop menu to return to, or null.
    void Init(std::shared_ptr<ShopPopupRequest> shopPopupRequest, Balance& balance, PopupManager& popupManager);
    void OnCurrenyClicked();
    void FitWidth(float width);

private:
    void UpdateValue(Decimal value) override;
    void OnEnabled() override;
    void OnBalanceChanged(const Currencies& oldBalance, const Currencies& newBalance, const EarnSource&);

    CurrencyType _currencyType;
    LocalizedText& _currencyLabel;
    SceneObject& _plus;
    Balance* _balance = nullptr;
    PopupManager* _popupManager = nullptr;
    std::shared_ptr<ShopPopupRequest> _shopPopupRequest;
};

} // namespace Mevo
