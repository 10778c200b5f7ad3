#include "ui/store/starter_deals_popup.h"

#include "ui/store/countdown_label.h"
#include "widgets/theme/theme.h"

namespace Mevo {

using namespace Theme;

namespace {

constexpr float UsualWidth = 640, CardWidth = 280, Spacing = 16, PictureHeight = 180, LeastPictureHeight = 80;
/// What a low dialog needs beside the pictures: the window's margin, the title, the text, a card without its
/// picture, the timer, the air between them and below.
constexpr float BesidePictures = 60 + 58 + 30 + 14 + 160 + 14 + 48 + 26;

} // namespace

StarterDealsPopup::StarterDealsPopup(Dravona& dravona) : _dravona(dravona) {
    auto& dialog =
        Dialog(*this, {.title = Localization::Key("starter_deals.title"), .hue = Purple}, {.size = {UsualWidth, Auto}});
    _dialog = &dialog;
    dialog.CloseButton().ClickedEvent.Subscribe(this, &StarterDealsPopup::OnCloseClicked);
    Label(dialog, {.text = Localization::Key("starter_deals.body")});

    auto& row = Row(dialog, {.spacing = Spacing});
    const auto addDeal = [&](StarterDealType type, std::string name, std::string_view sprite, std::string_view icon) {
        auto& card = Card(row, {.name = std::move(name), .sprite = "card_gold"}, {.size = {CardWidth, Auto}});
        Image& picture = PictureWell(card, {.sprite = sprite}, {.size = {Fill, PictureHeight}});
        Image& burst =
            Icon(picture, {.sprite = "banner_sale"}, {.size = {92, 94}, .anchor = TopLeft, .offset = {-26, 22}});
        auto& bonus = Label(burst, {.name = "Bonus", .font = Outlined.Sized(19).On(Red)}, Cover(15));
        const auto amount = Amount(card, {.name = "Amount", .icon = icon, .font = Figure.Sized(32)});
        auto& buy = GreenButton(card, {.name = "Buy"});
        buy.ClickedEvent.Subscribe(this, [this, type] { StartPurchase(type); });
        _deals.push_back({card.Object(),
                          *picture.Object().Parent(),
                          {type, Label(buy, {.font = Outlined.Sized(26).On(Green)}), amount.value, &bonus}});
    };
    addDeal(StarterDealType::GoldWithSurprise, "GoldDeal", "ShopGems4", "gold");
    addDeal(StarterDealType::CashWithSurprise, "CashDeal", "ShopCoins4", "cash");

    const auto time =
        StatRow(dialog, {.name = "Timer", .icon = "icon_time", .label = Localization::Key("starter_deals.time_left")});
    _timer = &time.root.Add<CountdownLabel>(time.value);
}

void StarterDealsPopup::FitToRoom() {
    const Vec2 room = ShopRoom::Of(*this);
    if (!_room.Changed(room)) return;
    const float content = ShopRoom::Fit(*_dialog, UsualWidth, room);
    const float width = std::min(CardWidth, (content - Spacing) / 2);
    const float picture = std::clamp(room.y - BesidePictures, LeastPictureHeight, PictureHeight);
    for (const StarterDealIAPView& deal : _deals) {
        ShopRoom::Resize(deal.card, {width, Auto});
        ShopRoom::Resize(deal.well, {Auto, picture});
    }
}

} // namespace Mevo
