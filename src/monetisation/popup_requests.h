// The requests for the two screens that offer currency packs.
#pragma once

#include "popups/popup_request.h"
#include "values/currency.h"

#include <memory>
#include <optional>

namespace Mevo {

class ShopPopupRequest;

/// In the order of the shop's tabs.
enum class IAPShopTabs { Gold = 0, Cash = 1 };

class IAPShopPopupRequest final : public PopupRequest {
public:
    explicit IAPShopPopupRequest(bool hideChildPopups)
        : PopupRequest(PopupType::IAPShopPopup, {.hideChildPopups = hideChildPopups}) {}
    /// Leaves the popups beneath in view.
    explicit IAPShopPopupRequest(IAPShopTabs activeTab) : IAPShopPopupRequest(false) { _activeTab = activeTab; }
    /// From the building shop, which it hides.
    explicit IAPShopPopupRequest(std::shared_ptr<Mevo::ShopPopupRequest> shopMenu,
                                 std::optional<IAPShopTabs> activeTab = std::nullopt)
        : PopupRequest(PopupType::IAPShopPopup, {.hideChildPopups = true}),
          _shopMenu(std::move(shopMenu)),
          _activeTab(activeTab) {}

    /// The building shop's menu to return to, or null.
    const std::shared_ptr<Mevo::ShopPopupRequest>& ShopPopupRequest() const { return _shopMenu; }
    std::optional<IAPShopTabs> ActiveTabIndex() const { return _activeTab; }

private:
    std::shared_ptr<Mevo::ShopPopupRequest> _shopMenu;
    std::optional<IAPShopTabs> _activeTab;
};

class NotEnoughCurrencyPopupRequest final : public PopupRequest {
public:
    explicit NotEnoughCurrencyPopupRequest(Currency requiredCurrency)
        : PopupRequest(PopupType::NotEnoughCurrencyPopup, {}), _requiredCurrency(std::move(requiredCurrency)) {}

    /// The whole price, not the shortfall.
    const Currency& RequiredCurrency() const { return _requiredCurrency; }

private:
    Currency _requiredCurrency;
};

} // namespace Mevo
