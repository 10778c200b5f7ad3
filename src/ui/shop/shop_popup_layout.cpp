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

constexpr float UsualWidth = 980, Spacing = 12;
/// Below this width of content the shelves stand two by two.
constexpr float FourShelvesWidth = 860;

/// A shelf as tall as it is wide, with its picture above its words.
Button& UprightShelf(Parent row, const Shelf& shelf) {
    auto& card = CardButton(row, {.name = shelf.name, .spacing = 4}, {.size = {Fill, 286}});
    PictureWell(card, {.sprite = shelf.picture}, {.size = {Fill, 168}});
    Label(card, {.text = Localization::Key(shelf.title), .font = Heading.Sized(26)}, {.size = {Fill, 36}});
    Label(card, {.name = "Hint", .text = Localization::Key(shelf.hint), .font = Caption.Sized(17)},
          {.size = {Fill, 44}});
    return card;
}

/// A low shelf, with its picture beside its words.
Button& LyingShelf(Parent row, const Shelf& shelf) {
    const CardSpec spec{shelf.name, "card", Axis::Horizontal, 8, {10, 8, 12, 10}};
    auto& card = CardButton(row, spec, {.size = {Fill, 96}});
    PictureWell(card, {.sprite = shelf.picture}, {.size = {84, 78}});
    auto& words = Column(card, {.spacing = 0}, {.size = {Fill, Fill}});
    Label(words, {.text = Localization::Key(shelf.title), .font = Heading.Sized(26)}, {.size = {Fill, 32}});
    Label(words, {.name = "Hint", .text = Localization::Key(shelf.hint), .font = Caption.Sized(17)},
          {.size = {Fill, Fill}});
    return card;
}

} // namespace

ShopPopup::PackButton ShopPopup::AddPackButton(Parent row, std::string name, std::string_view picture,
                                               std::string key) {
    const CardSpec spec{std::move(name), "card_gold", Axis::Horizontal, 16, {24, 8, 24, 14}};
    auto& card = CardButton(row, spec, {.size = {Fill, 104}});
    Image& icon = Icon(card, {.sprite = picture}, {.size = {96, 82}});
    Label(card, {.text = Localization::Key(std::move(key)), .font = Heading}, {.size = {Fill, Fill}});
    Image& plus = Icon(card, {.name = "Plus", .sprite = "button_plus"});
    return {card, icon.Object(), plus.Object()};
}

ShopPopup::ShopPopup() {
    auto& dialog =
        Dialog(*this, {.title = Localization::Key("shop_title"), .hue = Orange}, {.size = {UsualWidth, Auto}});
    _dialog = &dialog;
    dialog.CloseButton().ClickedEvent.Subscribe(this, &ShopPopup::OnCloseClicked);
    _counters = &Row(dialog, {.spacing = 40}, {.size = {Fill, 52}});
    _currencyViews = ShopCurrencyView::CreatePair(*_counters);

    auto& packs = Row(dialog, {.spacing = Spacing});
    _packButtons.push_back(AddPackButton(packs, "CashPacks", "ShopCoins3", "shop_get_coins"));
    _packButtons.push_back(AddPackButton(packs, "GoldPacks", "ShopGems3", "shop_get_gems"));
    _packButtons[0].button.ClickedEvent.Subscribe(this, &ShopPopup::OnClickedCashCurrencyCategory);
    _packButtons[1].button.ClickedEvent.Subscribe(this, &ShopPopup::OnClickedGoldCurrenciesCategory);
    LayOutShelves(false, 4);
}

void ShopPopup::LayOutShelves(bool lying, int perRow) {
    if (_shelves) {
        _shelves->SetActive(false);
        _shelves->Destroy();
    }
    _shopCategoryButtons.clear();
    _shelves = &Column(*_dialog, {.name = "Shelves", .spacing = Spacing});
    _shelves->SetSiblingIndex(_counters->SiblingIndex() + 1);
    SceneObject* row = nullptr;
    for (const Shelf& shelf : Shelves) {
        if (_shopCategoryButtons.size() % perRow == 0) row = &Row(*_shelves, {.spacing = Spacing});
        Button& card = lying ? LyingShelf(*row, shelf) : UprightShelf(*row, shelf);
        const auto badge = Badge(card);
        auto& view = card.Object().Add<ShopCategoryButtonView>(shelf.category, badge.plate, badge.label);
        card.ClickedEvent.Subscribe(this, [this, &view] { OnClickedShopCategory(view); });
        _shopCategoryButtons.push_back(&view);
        if (_game) view.Init(*_game);
        if (IsOpen()) view.UpdateBadge();
    }
}

void ShopPopup::FitToRoom() {
    const Vec2 room = ShopRoom::Of(*this);
    if (!_room.Changed(room)) return;
    const float content = ShopRoom::Fit(*_dialog, UsualWidth, room);
    // Shelves two by two in a narrow room; there, a low one lays them on their side.
    const bool low = ShopRoom::IsLow(room), four = content >= FourShelvesWidth;
    const bool lying = low && !four;
    if (lying != _lying || four != _four) LayOutShelves(lying, four ? 4 : 2);
    _lying = lying;
    _four = four;
    ShopRoom::Resize(*_counters, {Auto, low ? 46 : 52});
    for (const PackButton& pack : _packButtons) {
        ShopRoom::Resize(pack.button.Object(), {Auto, low ? 64 : 104});
        ShopRoom::Resize(pack.icon, low ? Vec2(64, 52) : Vec2(96, 82));
        pack.button.Object().Get<LinearLayoutGroup>()->SetPadding(low ? Insets(16, 4, 16, 8) : Insets(24, 8, 24, 14));
        // Half a narrow row is only enough for the label.
        pack.plus.SetActive(four);
    }
}

} // namespace Mevo
