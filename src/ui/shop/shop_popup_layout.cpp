#include "ui/shop/shop_popup.h"

#include "widgets/theme/theme.h"

namespace Mevo {

using namespace Theme;

namespace {

struct Shelf {
    ShopCategory category;
    const char* name;
    const char* picture;
    const char* title;
    const char* hint;
};

constexpr Shelf Shelves[]{
    {ShopCategory::Residential, "Residential", "picture_residential", "shop_houses", "shop_houses_hint"},
    {ShopCategory::Commercial, "Commercial", "picture_commercial", "shop_commercial", "shop_commercial_hint"},
    {ShopCategory::Community, "Community", "picture_community", "shop_community", "shop_community_hint"},
    {ShopCategory::Decoration, "Decoration", "picture_decoration", "shop_decorations", "shop_decorations_hint"},
};

Button& PackButton(Parent row, std::string name, std::string_view picture, std::string key) {
    const CardSpec spec{std::move(name), "card_gold", Axis::Horizontal, 16, {24, 8, 24, 14}};
    auto& card = CardButton(row, spec, {.size = {Fill, 104}});
    Icon(card, {.sprite = picture}, {.size = {96, 82}});
    Label(card, {.text = Localization::Key(std::move(key)), .font = Heading}, {.size = {Fill, Fill}});
    Icon(card, {.sprite = "button_plus"});
    return card;
}

} // namespace

ShopPopup::ShopPopup() {
    auto& dialog = Dialog(*this, {.title = Localization::Key("shop_title"), .hue = Orange}, {.size = {980, Auto}});
    dialog.CloseButton().ClickedEvent.Subscribe(this, &ShopPopup::OnCloseClicked);
    _currencyViews = ShopCurrencyView::CreatePair(Row(dialog, {.spacing = 40}, {.size = {Fill, 52}}));

    auto& shelves = Row(dialog);
    for (const Shelf& shelf : Shelves) {
        auto& card = CardButton(shelves, {.name = shelf.name, .spacing = 4}, {.size = {Fill, 286}});
        PictureWell(card, {.sprite = shelf.picture}, {.size = {Fill, 168}});
        Label(card, {.text = Localization::Key(shelf.title), .font = Heading.Sized(26)}, {.size = {Fill, 36}});
        Label(card, {.name = "Hint", .text = Localization::Key(shelf.hint), .font = Caption.Sized(17)},
              {.size = {Fill, 44}});
        const auto badge = Badge(card);
        auto& view = card.Object().Add<ShopCategoryButtonView>(shelf.category, badge.plate, badge.label);
        card.ClickedEvent.Subscribe(this, [this, &view] { OnClickedShopCategory(view); });
        _shopCategoryButtons.push_back(&view);
    }

    auto& packs = Row(dialog);
    PackButton(packs, "CashPacks", "ShopCoins3", "shop_get_coins")
        .ClickedEvent.Subscribe(this, &ShopPopup::OnClickedCashCurrencyCategory);
    PackButton(packs, "GoldPacks", "ShopGems3", "shop_get_gems")
        .ClickedEvent.Subscribe(this, &ShopPopup::OnClickedGoldCurrenciesCategory);
}

} // namespace Mevo
