/*
 * Builds the shop's menu once, in the constructor, and afterwards only rearranges it. Each shelf
 * and pack button leaves references to its parts in _shelves and _packButtons, and FitTo walks
 * those lists whenever the dialog reports a new room. A click on a shelf goes through its
 * ShopCategoryButtonView to OnClickedShopCategory, while the two pack buttons lead to the currency
 * packs. The sizes given at construction are the roomy ones that FitTo sets again, so the two
 * places have to agree.
 */
#include "ui/shop/shop_popup.h"

#include "engine/ui/text.h"
#include "ui/shop/shop_room.h"
#include "widgets/text/shared_lettering.h"
#include "widgets/theme/theme.h"

namespace Mevo {

using namespace Theme;

namespace {

// One row of the table below: the name of the card's object, the name of its sprite, and the text
// keys of its title and hint.
struct Shelf {
    ShopCategory category;
    const char* name;
    const char* picture;
    const char* title;
    const char* hint;
};

// The order counts: FitTo goes by index, so when the shelves stand two by two the first two form
// the upper row and the last two the lower.
constexpr Shelf Shelves[]{
    {ShopCategory::Residential, "Residential", "picture_residential", "shop_houses", "shop_houses_hint"},
    {ShopCategory::Commercial, "Commercial", "picture_commercial", "shop_commercial", "shop_commercial_hint"},
    {ShopCategory::Community, "Community", "picture_community", "shop_community", "shop_community_hint"},
    {ShopCategory::Decoration, "Decoration", "picture_decoration", "shop_decorations", "shop_decorations_hint"},
};

// UsualWidth is both the width that the dialog is made with and the one from which FitTo works out
// the content's width.
constexpr float UsualWidth = 980, Spacing = 12;
/// Below this width of content the shelves stand two by two, with the pack buttons' plus left out.
constexpr float FourShelvesWidth = 860;

} // namespace

// The row must already carry a SharedLettering, which is fetched here without a check. The
// returned parts are references into the new card, kept so that FitTo can resize them.
ShopPopup::PackButton ShopPopup::AddPackButton(Parent row, std::string name, std::string_view picture,
                                               std::string key) {
    // The height of 104 is the icon's 82 with the padding of 8 above and 14 below. FitTo repeats
    // these numbers for a room that is not low.
    const CardSpec spec{std::move(name), "card_gold", Axis::Horizontal, 16, {24, 8, 24, 14}};
    auto& card = CardButton(row, spec, {.size = {Fill, 104}});
    Image& icon = Icon(card, {.sprite = picture}, {.size = {96, 82}});
    Text& label = *Label(card, {.text = Localization::Key(std::move(key)), .font = Heading}, {.size = {Fill, Fill}})
                       .Object()
                       .Get<Text>();
    // On one line, as big as its neighbour's.
    TextFormat oneLine = label.Format();
    oneLine.wrap = false;
    label.SetFormat(oneLine);
    row.Object().Get<SharedLettering>()->Add(label);
    Image& plus = Icon(card, {.name = "Plus", .sprite = "button_plus"});
    return {card, icon.Object(), plus.Object()};
}

ShopPopup::ShopPopup() {
    auto& dialog =
        Dialog(*this, {.title = Localization::Key("shop_title"), .hue = Orange}, {.size = {UsualWidth, Auto}});
    _dialog = &dialog;
    // FitTo uses the counters, both rows, the shelves and the pack buttons, which are made further
    // down, so it counts on the event coming after construction.
    dialog.RoomChangedEvent.Subscribe(this, &ShopPopup::FitTo);
    dialog.CloseButton().ClickedEvent.Subscribe(this, &ShopPopup::OnCloseClicked);
    _counters = &Row(dialog, {.spacing = 40}, {.size = {Fill, 52}});
    _currencyViews = ShopCurrencyView::CreatePair(*_counters);

    // One row of four, or two of two; the words go beside the picture of a shelf that lies on its side.
    auto& shelves = Column(dialog, {.name = "Shelves", .spacing = Spacing});
    // It belongs to the column above both rows, so the four titles stay in one group when FitTo
    // moves cards between the rows.
    auto& titles = shelves.Add<SharedLettering>();
    _shelfRows = {&Row(shelves, {.spacing = Spacing}), &Row(shelves, {.spacing = Spacing})};
    // The cards all start in the first row, which leaves the second empty until FitTo needs it.
    _shelfRows[1]->SetActive(false);
    for (const Shelf& shelf : Shelves) {
        auto& card = CardButton(*_shelfRows[0], {.name = shelf.name, .spacing = 4}, {.size = {Fill, 286}});
        // A well of its own rather than a dialog's picture, since its height follows the shelf's.
        Image& well = Panel(card, {.name = "PictureWell", .sprite = "picture_well"}, {.size = {Fill, 168}});
        Icon(well, {.name = "Picture", .sprite = shelf.picture}, Cover(10));
        auto& words = Column(card, {.name = "Words", .spacing = 4}, {.size = {Fill, Auto}});
        titles.Add(
            *Label(words, {.text = Localization::Key(shelf.title), .font = Heading.Sized(26)}, {.size = {Fill, 36}})
                 .Object()
                 .Get<Text>());
        Label(words, {.name = "Hint", .text = Localization::Key(shelf.hint), .font = Caption.Sized(17)},
              {.size = {Fill, 44}});
        const auto badge = Badge(card);
        auto& view = card.Object().Add<ShopCategoryButtonView>(shelf.category, badge.plate, badge.label);
        // The capture refers to the component itself and not to the loop's local name for it, so
        // it stays good after this pass for as long as the card has its view.
        card.ClickedEvent.Subscribe(this, [this, &view] { OnClickedShopCategory(view); });
        _shopCategoryButtons.push_back(&view);
        // The title and the hint are found as the first and last children of the words. A label
        // added before the title or after the hint would be taken for one of them.
        _shelves.push_back({card, well.Object(), *words.Children().front(), *words.Children().back()});
    }

    auto& packs = Row(dialog, {.spacing = Spacing});
    // Has to come before the AddPackButton calls, which look it up on the row.
    packs.Add<SharedLettering>();
    _packButtons.push_back(AddPackButton(packs, "CashPacks", "ShopCoins3", "shop_get_coins"));
    _packButtons.push_back(AddPackButton(packs, "GoldPacks", "ShopGems3", "shop_get_gems"));
    // The indices follow the order of the two calls above: 0 is cash, with the coins' picture, and
    // 1 is gold, with the gems'.
    _packButtons[0].button.ClickedEvent.Subscribe(this, &ShopPopup::OnClickedCashCurrencyCategory);
    _packButtons[1].button.ClickedEvent.Subscribe(this, &ShopPopup::OnClickedGoldCurrenciesCategory);
}

// Sets every varying size outright rather than by difference, so it can run any number of times
// and in any order of rooms. The upright card's 286 is its padding of 12 and 18, the picture's
// 168, a gap of 4, and the words' 36, 4 and 44; a change to one of these needs the sum done again.
void ShopPopup::FitTo(Vec2 room) {
    const bool low = ShopRoom::IsLow(room);
    // Shelves lie down only when the room is both low and narrow. In a room 600 high, content 900
    // wide keeps four upright shelves of 286, while content 700 wide gives two rows of lying ones,
    // each 90 high.
    const bool four = DialogFrame::ContentWidth(UsualWidth, room) >= FourShelvesWidth, lying = low && !four;
    _dialog->Content().Get<LinearLayoutGroup>()->SetSpacing(low ? 10 : 14);
    Resize(*_counters, {Auto, low ? 46 : 52});
    _shelfRows[1]->SetActive(!four);
    for (std::size_t index = 0; index < _shelves.size(); ++index) {
        const ShelfParts& shelf = _shelves[index];
        // The first two cards never leave the first row. Index 2 goes to the first row when four
        // fit, otherwise to the second.
        SceneObject& row = *_shelfRows[four || index < 2 ? 0 : 1];
        // A card that is already in its row is left alone, so a change of room that keeps the
        // arrangement moves nothing.
        if (shelf.card.Object().Parent() != &row) shelf.card.Object().SetParent(&row);
        auto& stack = *shelf.card.Object().Get<LinearLayoutGroup>();
        stack.SetDirection(lying ? Axis::Horizontal : Axis::Vertical);
        stack.SetSpacing(lying ? 8 : 4);
        stack.SetPadding(lying ? Insets(8, 6, 8, 8) : Insets(14, 12, 14, 18));
        Resize(shelf.card.Object(), {Auto, lying ? 90 : 286});
        // Lying, the picture is small, so that the hint has two lines' room in every language.
        Resize(shelf.well, lying ? Vec2(60, 64) : Vec2(Auto, 168));
        // Lying, the well's width is its own rather than the card's.
        shelf.well.Get<LayoutElement>()->SetFlexible(Axis::Horizontal, lying ? 0 : 1);
        Resize(shelf.title, {Auto, lying ? 30 : 36});
        Resize(shelf.hint, {Auto, 44});
    }
    for (const PackButton& pack : _packButtons) {
        Resize(pack.button.Object(), {Auto, low ? 64 : 104});
        // The icon fills the height inside the padding in both cases: 64 less 4 and 8 is 52, and
        // 104 less 8 and 14 is 82.
        Resize(pack.icon, low ? Vec2(64, 52) : Vec2(96, 82));
        pack.button.Object().Get<LinearLayoutGroup>()->SetPadding(low ? Insets(16, 4, 16, 8) : Insets(24, 8, 24, 14));
        // Half a narrow row is only enough for the label.
        pack.plus.SetActive(four);
    }
}

} // namespace Mevo
