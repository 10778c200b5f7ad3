#include "ui/store/starter_deals_popup.h"

#include "ui/store/countdown_label.h"
#include "widgets/theme/theme.h"

namespace Mevo {

using namespace Theme;

StarterDealsPopup::StarterDealsPopup(Dravona& dravona) : _dravona(dravona) {
    auto& dialog =
        Dialog(*this, {.title = Localization::Key("starter_deals.title"), .hue = Purple}, {.size = {640, Auto}});
    dialog.CloseButton().ClickedEvent.Subscribe(this, &StarterDealsPopup::OnCloseClicked);
    Label(dialog, {.text = Localization::Key("starter_deals.body")});

    auto& row = Row(dialog, {.spacing = 16});
    const auto addDeal = [&](StarterDealType type, std::string name, std::string_view sprite, std::string_view icon) {
        auto& card = Card(row, {.name = std::move(name), .sprite = "card_gold"}, {.size = {280, Auto}});
        Image& picture = PictureWell(card, {.sprite = sprite}, {.size = {Fill, 180}});
        Image& burst =
            Icon(picture, {.sprite = "banner_sale"}, {.size = {92, 94}, .anchor = TopLeft, .offset = {-26, 22}});
        auto& bonus = Label(burst, {.name = "Bonus", .font = Outlined.Sized(19).On(Red)}, Cover(15));
        const auto amount = Amount(card, {.name = "Amount", .icon = icon, .font = Figure.Sized(32)});
        auto& buy = GreenButton(card, {.name = "Buy"});
        buy.ClickedEvent.Subscribe(this, [this, type] { StartPurchase(type); });
        _deals.push_back(
            {card.Object(), {type, Label(buy, {.font = Outlined.Sized(26).On(Green)}), amount.value, &bonus}});
    };
    addDeal(StarterDealType::GoldWithSurprise, "GoldDeal", "ShopGems4", "gold");
    addDeal(StarterDealType::CashWithSurprise, "CashDeal", "ShopCoins4", "cash");

    const auto time =
        StatRow(dialog, {.name = "Timer", .icon = "icon_time", .label = Localization::Key("starter_deals.time_left")});
    _timer = &time.root.Add<CountdownLabel>(time.value);
}

} // namespace Mevo
