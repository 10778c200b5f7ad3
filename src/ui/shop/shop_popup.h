// The shop's menu: the four kinds of building, and the way to the currency packs.
#pragma once

#include "monetisation/popup_requests.h"
#include "ui/popups/popup.h"
#include "ui/shop/shop_currency_view.h"
#include "values/shop_category.h"

#include <vector>

namespace Mevo {

class Image;

/// Its badge counts the buildings that the player has not looked at yet.
class ShopCategoryButtonView final : public Component {
public:
    ShopCategoryButtonView(ShopCategory category, Image& badgeImage, LocalizedText& numberLabel)
        : _category(category), _badgeImage(badgeImage), _numberLabel(numberLabel) {}

    void Init(Game& game);
    void UpdateBadge();
    ShopCategory Category() const { return _category; }

private:
    ShopCategory _category;
    Image& _badgeImage;
    LocalizedText& _numberLabel;
    Game* _game = nullptr;
};

class ShopPopup final : public Popup {
public:
    ShopPopup();

    void Init(Game& game) override;
    void Open(const PopupRequestPtr& request) override;

    void OnClickedShopCategory(const ShopCategoryButtonView& button);
    void OnClickedGoldCurrenciesCategory() { OpenCurrencyPacks(IAPShopTabs::Gold); }
    void OnClickedCashCurrencyCategory() { OpenCurrencyPacks(IAPShopTabs::Cash); }

    /// For guidance to point at.
    SceneObject& CategoryButton(ShopCategory category) const;

private:
    void OnEnabled() override;
    void OpenCurrencyPacks(IAPShopTabs tab);

    ShopCurrencyView::Pair _currencyViews{};
    std::vector<ShopCategoryButtonView*> _shopCategoryButtons;
};

} // namespace Mevo
