/*
 * Builds two deal cards side by side with a countdown below, and narrows or lowers them to fit the
 * room. The constructor records the parts of both cards in _deals, which the popup's other methods
 * use to fill labels, hide cards and resize them. Unlike a popup that rebuilds its cards, this one
 * keeps the same cards and changes them in place.
 */
#include "ui/store/starter_deals_popup.h"

#include "ui/shop/shop_room.h"
#include "ui/store/countdown_label.h"
#include "widgets/theme/theme.h"

namespace Mevo {

using namespace Theme;

namespace {

constexpr float UsualWidth = 640, CardWidth = 280, Spacing = 16, ButtonHeight = 62, LowButtonHeight = 54;
// A low card gives up 8 in padding above and below (30 down to 22) and another 8 on its button (62
// down to 54), so it is 16 lower in all.
constexpr Insets CardPadding{14, 12, 14, 18}, LowCardPadding{14, 10, 14, 12};

} // namespace

StarterDealsPopup::StarterDealsPopup(Dravona& dravona) : _dravona(dravona) {
    auto& dialog =
        Dialog(*this, {.title = Localization::Key("starter_deals.title"), .hue = Purple}, {.size = {UsualWidth, Auto}});
    dialog.RoomChangedEvent.Subscribe(this, &StarterDealsPopup::FitTo);
    dialog.CloseButton().ClickedEvent.Subscribe(this, &StarterDealsPopup::OnCloseClicked);
    Label(dialog, {.text = Localization::Key("starter_deals.body")});

    auto& row = Row(dialog, {.spacing = Spacing});
    const auto addDeal = [&](StarterDealType type, std::string name, std::string_view sprite, std::string_view icon) {
        auto& card = Card(row, {.name = std::move(name), .sprite = "card_gold", .padding = CardPadding},
                          {.size = {CardWidth, Auto}});
        Image& picture = PictureWell(card, {.sprite = sprite}, {.size = {Fill, 180}});
        Image& burst =
            Icon(picture, {.sprite = "banner_sale"}, {.size = {92, 94}, .anchor = TopLeft, .offset = {-26, 22}});
        auto& bonus = Label(burst, {.name = "Bonus", .font = Outlined.Sized(19).On(Red)}, Cover(15));
        const auto amount = Amount(card, {.name = "Amount", .icon = icon, .font = Figure.Sized(32)});
        auto& buy = GreenButton(card, {.name = "Buy"}, {.size = {Auto, ButtonHeight}});
        // The type is captured by value because the handler runs long after this call of addDeal
        // has returned.
        buy.ClickedEvent.Subscribe(this, [this, type] { StartPurchase(type); });
        // The entry holds references and a pointer to widgets, not copies, so the cards must stay
        // alive as long as _deals is used.
        _deals.push_back({card.Object(),
                          buy.Object(),
                          {type, Label(buy, {.font = Outlined.Sized(26).On(Green)}), amount.value, &bonus}});
    };
    addDeal(StarterDealType::GoldWithSurprise, "GoldDeal", "ShopGems4", "gold");
    addDeal(StarterDealType::CashWithSurprise, "CashDeal", "ShopCoins4", "cash");

    const auto time =
        StatRow(dialog, {.name = "Timer", .icon = "icon_time", .label = Localization::Key("starter_deals.time_left")});
    // The countdown writes into the row's value label. It gets its source only in Init, through
    // Follow.
    _timer = &time.root.Add<CountdownLabel>(time.value);
}

void StarterDealsPopup::FitTo(Vec2 room) {
    // The pictures are lowered by the dialog; a low room also takes air and some height of the buttons.
    const bool low = ShopRoom::IsLow(room);
    // Two cards of 280 and a gap of 16 need 576. A content width of 500 gives (500 - 16) / 2 =
    // 242. The division stays at two even when one of the cards is hidden.
    const float width = std::min(CardWidth, (DialogFrame::ContentWidth(UsualWidth, room) - Spacing) / 2);
    for (const StarterDealIAPView& deal : _deals) {
        Resize(deal.card, {width, Auto});
        deal.card.Get<LinearLayoutGroup>()->SetPadding(low ? LowCardPadding : CardPadding);
        Resize(deal.button, {Auto, low ? LowButtonHeight : ButtonHeight});
    }
}

} // namespace Mevo
