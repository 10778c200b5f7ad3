#include "ui/store/iap_shop_popup.h"

#include "monetisation/popup_requests.h"
#include "ui/shop/shop_room.h"
#include "widgets/theme/theme.h"

namespace Mevo {

using namespace Theme;

namespace {

constexpr float UsualWidth = 1196, TabsWidth = 440, TopHeight = 56, Spacing = 28, RowPadding = 16, WideCard = 188;
constexpr float UsualContent = UsualWidth - DialogFrame::ContentPadding.Total(Axis::Horizontal);
/// Around the cards: the list's edges and its scroll bar.
constexpr float ListFrame = 36;
/// What a low dialog needs beside its cards: its frame and the tabs.
constexpr float BesideCards = ShopRoom::DialogFrameHeight + TopHeight + ListFrame;

} // namespace

IAPShopPopup::IAPShopPopup(Dravona& dravona) : _dravona(dravona) {
    auto& dialog = Dialog(*this, {.title = Localization::Key("iap.shop_title"), .hue = Purple, .spacing = 0},
                          {.size = {UsualWidth, Auto}});
    dialog.RoomChangedEvent.Subscribe(this, &IAPShopPopup::FitTo);
    dialog.CloseButton().ClickedEvent.Subscribe(this, &IAPShopPopup::OnCloseClicked);
    // On the panel, like the close button, so that it stays where it is while the content scrolls.
    auto& back = SpriteButton(dialog.Object(), {.name = "Back", .sprite = "button_back"},
                              {.anchor = TopLeft, .offset = {-10, 20}});
    back.ClickedEvent.Subscribe(this, &IAPShopPopup::OnBackClicked);
    _backButton = &back.Object();

    auto& top = Row(dialog, {.spacing = Spacing, .padding = {RowPadding, 0}, .align = TextAnchor::UpperCenter},
                    {.size = {Fill, TopHeight}});
    _top = &top;
    _tabView = &Tabs(top,
                     {{"GoldTab", Localization::Key("iap.tab.gems"), "gold"},
                      {"CashTab", Localization::Key("iap.tab.coins"), "cash"}},
                     {.size = {TabsWidth, Fill}});
    Spacer(top);
    _currencyViews = ShopCurrencyView::CreatePair(top);
    // Here a counter turns to its tab instead of opening a second shop.
    for (const auto& [view, tab] :
         {std::pair(_currencyViews[0], IAPShopTabs::Cash), {_currencyViews[1], IAPShopTabs::Gold}}) {
        auto& clicked = view->Object().Get<Button>()->ClickedEvent;
        clicked.UnsubscribeAll(view);
        clicked.Subscribe(this, [this, index = int(tab)] { _tabView->SetActiveTabIndex(index); });
    }
    _list = &ScrollList(dialog, {.direction = Axis::Horizontal, .spacing = 8},
                        {.size = {Fill, IAPItemView::UsualHeight + ListFrame}});
}

void IAPShopPopup::FitTo(Vec2 room) {
    const float content = DialogFrame::ContentWidth(UsualWidth, room);

    // The tabs give way first, down to where their labels need all of it; then the counters and the air.
    constexpr float NarrowCounter = 150, LeastTabs = 300;
    const bool roomy = content - 2 * RowPadding - 3 * Spacing - 2 * ShopCurrencyView::Width >= LeastTabs;
    const float counter = roomy ? ShopCurrencyView::Width : NarrowCounter, spacing = roomy ? Spacing : 6;
    const float padding = roomy ? RowPadding : 0;
    for (ShopCurrencyView* view : _currencyViews) view->FitWidth(counter);
    auto& row = *_top->Get<LinearLayoutGroup>();
    row.SetSpacing(spacing);
    row.SetPadding({padding, 0});
    const float tabs = std::min(TabsWidth, content - 2 * padding - 3 * spacing - 2 * counter);
    Resize(_tabView->Object(), {tabs, Auto});
    // A tab's label needs the whole of a narrow one.
    for (const auto& tab : _tabView->Object().Children())
        if (SceneObject* icon = tab->Find("Icon")) icon->SetActive(tabs >= 360);

    const float height = ShopRoom::IsLow(room)
                             ? std::clamp(room.y - BesideCards, IAPItemView::LowestHeight, IAPItemView::UsualHeight)
                             : IAPItemView::UsualHeight;
    Resize(_list->Object(), {Auto, height + ListFrame});
    // Where the row scrolls anyway, the cards are a little wider, so that every name keeps its size.
    const Vec2 card{roomy && content >= UsualContent ? IAPItemView::ShopWidth : WideCard, height};
    if (std::exchange(_cardSize, card) != card) ShowActiveTab();
}

} // namespace Mevo
