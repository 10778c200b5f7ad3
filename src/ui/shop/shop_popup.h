// The shop's menu: the four kinds of building, and the way to the currency packs.
#pragma once

#include "monetisation/popup_requests.h"
#include "ui/popups/popup.h"
#include "ui/shop/shop_currency_view.h"
#include "values/shop_category.h"

#include <vector>

namespace Mevo {

class Button;
class DialogFrame;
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
    struct PackButton {
        Button& button;
        SceneObject& icon;
        SceneObject& plus;
    };
    struct ShelfParts {
        Button& card;
        SceneObject& well;
        SceneObject& title;
        SceneObject& hint;
    };

    static PackButton AddPackButton(Theme::Parent row, std::string name, std::string_view picture, std::string key);
    void OnEnabled() override;
    /// A narrow room puts the shelves two by two, and a low one also on their side.
    void FitTo(Vec2 room);
    void OpenCurrencyPacks(IAPShopTabs tab);

    DialogFrame* _dialog = nullptr;
    SceneObject* _counters = nullptr;
    std::array<SceneObject*, 2> _shelfRows{};
    std::vector<ShelfParts> _shelves;
    std::vector<PackButton> _packButtons;
    ShopCurrencyView::Pair _currencyViews{};
    std::vector<ShopCategoryButtonView*> _shopCategoryButtons;
};

} // namespace Mevo
