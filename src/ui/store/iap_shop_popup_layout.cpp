#include "ui/store/iap_shop_popup.h"

#include "monetisation/popup_requests.h"
#include "widgets/theme/theme.h"

namespace Mevo {

using namespace Theme;

IAPShopPopup::IAPShopPopup(Dravona& dravona) : _dravona(dravona) {
    auto& dialog = Dialog(*this, {.title = Localization::Key("iap.shop_title"), .hue = Purple, .spacing = 0},
                          {.size = {1196, Auto}});
    dialog.CloseButton().ClickedEvent.Subscribe(this, &IAPShopPopup::OnCloseClicked);
    auto& back =
        SpriteButton(dialog, {.name = "Back", .sprite = "button_back"}, {.anchor = TopLeft, .offset = {-10, 20}});
    back.ClickedEvent.Subscribe(this, &IAPShopPopup::OnBackClicked);
    _backButton = &back.Object();

    auto& top =
        Row(dialog, {.spacing = 28, .padding = {16, 0}, .align = TextAnchor::UpperCenter}, {.size = {Fill, 56}});
    _tabView = &Tabs(top,
                     {{"GoldTab", Localization::Key("iap.tab.gems"), "gold"},
                      {"CashTab", Localization::Key("iap.tab.coins"), "cash"}},
                     {.size = {440, Fill}});
    Spacer(top);
    _currencyViews = ShopCurrencyView::CreatePair(top);
    // Here a counter turns to its tab instead of opening a second shop.
    for (const auto& [view, tab] :
         {std::pair(_currencyViews[0], IAPShopTabs::Cash), {_currencyViews[1], IAPShopTabs::Gold}}) {
        auto& clicked = view->Object().Get<Button>()->ClickedEvent;
        clicked.UnsubscribeAll(view);
        clicked.Subscribe(this, [this, index = int(tab)] { _tabView->SetActiveTabIndex(index); });
    }
    _list = &ScrollList(dialog, {.direction = Axis::Horizontal, .spacing = 8}, {.size = {Fill, 428}});
}

} // namespace Mevo
