// The shop's menu: the four kinds of building, and the way to the currency packs.
#pragma once

#include "monetisation/popup_requests.h"
#include "ui/popups/popup.h"
#include "ui/shop/shop_currency_view.h"
#include "ui/shop/shop_room.h"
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

    static PackButton AddPackButton(Theme::Parent row, std::string name, std::string_view picture, std::string key);
    void OnEnabled() override;
    void OnLateFrame() override { FitToRoom(); }
    /// A narrow room puts the shelves two by two, and a low one also on their side.
    void FitToRoom();
    /// Builds the shelves anew; the category buttons are new ones after it.
    void LayOutShelves(bool lying, int perRow);
    void OpenCurrencyPacks(IAPShopTabs tab);

    DialogFrame* _dialog = nullptr;
    SceneObject* _counters = nullptr;
    SceneObject* _shelves = nullptr;
    std::vector<PackButton> _packButtons;
    ShopCurrencyView::Pair _currencyViews{};
    std::vector<ShopCategoryButtonView*> _shopCategoryButtons;
    RoomWatch _room;
    bool _lying = false;
    bool _four = true;
};

} // namespace Mevo
