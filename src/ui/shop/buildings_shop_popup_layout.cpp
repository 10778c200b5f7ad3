#include "ui/shop/buildings_shop_popup.h"

#include "core/components/object_pool.h"
#include "ui/shop/shop_room.h"
#include "widgets/layout/recycler_grid_layout_group.h"
#include "widgets/theme/theme.h"

namespace Mevo {

using namespace Theme;

namespace {

constexpr float UsualWidth = 1140, CountersHeight = 52, LowCountersHeight = 46, Spacing = 14, LowSpacing = 10;
/// Around the cards: the list's edges and its scroll bar.
constexpr float ListFrame = 36;
/// What a low dialog needs beside its cards: its frame, the counters and the air between them.
constexpr float BesideCards = ShopRoom::DialogFrameHeight + LowCountersHeight + LowSpacing + ListFrame;

} // namespace

BuildingsShopPopup::BuildingsShopPopup() {
    auto& dialog = Dialog(*this, {.hue = Orange, .spacing = Spacing}, {.size = {UsualWidth, Auto}});
    _dialog = &dialog;
    dialog.RoomChangedEvent.Subscribe(this, &BuildingsShopPopup::FitTo);
    _categoryTitle = &dialog.Title();
    dialog.CloseButton().ClickedEvent.Subscribe(this, &BuildingsShopPopup::OnCloseAllClicked);
    // On the panel, like the close button, so that it stays where it is while the content scrolls.
    SpriteButton(dialog.Object(), {.name = "Back", .sprite = "button_back"}, {.anchor = TopLeft, .offset = {-10, 20}})
        .ClickedEvent.Subscribe(this, &BuildingsShopPopup::OnCloseClicked);
    _counters = &Row(dialog, {.spacing = 40}, {.size = {Fill, CountersHeight}});
    _currencyViews = ShopCurrencyView::CreatePair(*_counters);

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

void BuildingsShopPopup::FitTo(Vec2 room) {
    using Card = BuildingsShopItemView;
    const bool low = ShopRoom::IsLow(room);
    _cardHeight = low ? std::clamp(room.y - BesideCards, Card::LowestHeight, Card::Size.y) : Card::Size.y;
    _dialog->Content().Get<LinearLayoutGroup>()->SetSpacing(low ? LowSpacing : Spacing);
    Resize(*_counters, {Auto, low ? LowCountersHeight : CountersHeight});
    Resize(_scrollView->Object(), {Auto, _cardHeight + ListFrame});
    _gridLayout->SetCellSize({Card::Size.x, _cardHeight});
    for (Card* card : Object().GetAllInChildren<Card>(true)) card->FitHeight(_cardHeight);
}

} // namespace Mevo
