#include "ui/shop/buildings_shop_popup.h"

#include "core/components/object_pool.h"
#include "widgets/layout/recycler_grid_layout_group.h"
#include "widgets/theme/theme.h"

namespace Mevo {

using namespace Theme;

namespace {

constexpr float UsualWidth = 1140;
/// Around the cards: the list's edges and its scroll bar.
constexpr float ListFrame = 36;
/// What a low dialog needs beside its cards: the window's margin, the title, the counters and the padding below.
constexpr float BesideCards = 60 + 58 + 52 + 14 + ListFrame + 26;

} // namespace

BuildingsShopPopup::BuildingsShopPopup() {
    auto& dialog = Dialog(*this, {.hue = Orange}, {.size = {UsualWidth, Auto}});
    _dialog = &dialog;
    _categoryTitle = &dialog.Title();
    dialog.CloseButton().ClickedEvent.Subscribe(this, &BuildingsShopPopup::OnCloseAllClicked);
    SpriteButton(dialog, {.name = "Back", .sprite = "button_back"}, {.anchor = TopLeft, .offset = {-10, 20}})
        .ClickedEvent.Subscribe(this, &BuildingsShopPopup::OnCloseClicked);
    _currencyViews = ShopCurrencyView::CreatePair(Row(dialog, {.spacing = 40}, {.size = {Fill, 52}}));

    // Four and a half cards show, so that the row plainly goes on.
    constexpr Vec2 CardSize = BuildingsShopItemView::Size;
    constexpr int CardCount = 7;
    _scrollView = &ScrollList(dialog, {.direction = Axis::Horizontal, .stacked = false},
                              {.size = {Fill, CardSize.y + ListFrame}});
    _scrollView->ValueChangedEvent.Subscribe(this, &BuildingsShopPopup::OnScrollViewValueChanged);

    auto& pool = Object().CreateChild("CardPool").Add<ObjectPool>(&BuildingsShopItemView::Create, CardCount);
    const RecyclerGridLayoutGroup::Settings grid{
        .cellSize = CardSize,
        .spacing = {10, 0},
        .constraint = RecyclerGridLayoutGroup::RecyclerConstraint::FixedRowCount,
        .constraintCount = 1,
        .recyclerChildCount = CardCount,
    };
    _scrollView->Content().SetAnchors(TopLeft, TopLeft);
    _gridLayout = &_scrollView->Content().Object().Add<RecyclerGridLayoutGroup>(grid, &pool);
    _gridLayout->SetPadding({8, 0});
}

void BuildingsShopPopup::FitToRoom() {
    const Vec2 room = ShopRoom::Of(*this);
    if (!_room.Changed(room)) return;
    ShopRoom::Fit(*_dialog, UsualWidth, room);
    using Card = BuildingsShopItemView;
    _cardHeight =
        ShopRoom::IsLow(room) ? std::clamp(room.y - BesideCards, Card::LowestHeight, Card::Size.y) : Card::Size.y;
    ShopRoom::Resize(_scrollView->Object(), {Auto, _cardHeight + ListFrame});
    _gridLayout->SetCellSize({Card::Size.x, _cardHeight});
    for (Card* card : Object().GetAllInChildren<Card>(true)) card->FitHeight(_cardHeight);
}

} // namespace Mevo
