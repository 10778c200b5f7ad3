/*
 * Builds the widgets of the shop button and the starter deal button, and hands the views the parts
 * that they later switch, label and animate. Nothing here decides what is on offer: the views do
 * that from Init on, so a created deal view still needs its Init call.
 */
#include "ui/hud/offer_buttons.h"

#include "core/tweening/tracks.h"
#include "ui/store/countdown_label.h"
#include "widgets/theme/theme.h"

namespace Mevo {

using namespace Theme;

namespace {

// Wider than the button above it, so that a timer of two spelled-out units ("14 Min. 56 Sek.") keeps its size.
CountdownLabel& TimerBeneath(Parent button) {
    const auto timer = Badge(button, {.name = "Timer"}, {.size = {100, 26}, .anchor = Bottom, .offset = {0, -14}});
    return timer.plate.Object().Add<CountdownLabel>(timer.label);
}

} // namespace

IAPButtonView::IAPButtonView(Button& button) {
    button.ClickedEvent.Subscribe(this, &IAPButtonView::OnIAPButtonClicked);
    // The three pictures share one place and lie on top of each other, which is why
    // ShowCurrentSale keeps just one active.
    const Place picture = Cover({5, 4, 5, 12});
    _noSaleBadge = &Icon(button, {.name = "NoSale", .sprite = "ShopCombo1"}, picture).Object();
    _gemsSaleBadge = &Icon(button, {.name = "GemsSale", .sprite = "ShopGems3"}, picture).Object();
    _coinsSaleBadge = &Icon(button, {.name = "CoinsSale", .sprite = "ShopCoins3"}, picture).Object();
    _saleDecoration = &Box(button, "Sale", Cover());
    Label(Icon(*_saleDecoration, {.sprite = "banner_sale"}, {.size = {52, 54}, .anchor = TopLeft, .offset = {-26, 12}}),
          {.text = Localization::Key("iap.sale"), .font = Outlined.Sized(16).On(Red)}, Cover(5));
    Icon(*_saleDecoration, {.sprite = "twinkle"}, {.anchor = TopRight, .offset = {6, 6}});
    // As a child of the decoration, the timer disappears with it when no sale is shown.
    _timer = &TimerBeneath(*_saleDecoration);
}

StarterDealView& StarterDealView::Create(Parent column, StarterDealType dealType) {
    const bool isGold = dealType == StarterDealType::GoldWithSurprise;
    // Types other than GoldWithSurprise get the cash name and picture.
    SceneObject& root = Box(column, isGold ? "GoldDealButton" : "CashDealButton", {.size = {88, 104}});
    auto& button = CardButton(root, {.sprite = "card_gold", .spacing = -2, .padding = {6, 4, 6, 14}}, Cover());
    Icon(button, {.sprite = isGold ? "ShopGems4" : "ShopCoins4"}, {.size = {Fill, Fill}});
    auto& amount = Label(button, {.name = "Amount", .font = Figure.Sized(18)}, {.size = {Fill, 20}});
    auto& price = Label(button, {.name = "Price", .font = Caption.Sized(15).Colored(Good)}, {.size = {Fill, 18}});

    auto& pop = root.Add<Tweener>();
    // Scaling the root takes the card, its labels and the timer along. The same object is switched
    // on and off by the view.
    pop.AddTrack<TransformScaleTweenerTrack>(
        root, {.from = Vec3(0), .to = Vec3(1), .duration = 0.3f, .curve = Curve::Overshoot()});
    // Price comes before amount here, although the amount is created first. Both are labels, so
    // the compiler would not notice a swap.
    auto& view = root.Add<StarterDealView>(StarterDealLabels{dealType, price, amount}, TimerBeneath(button), pop);
    button.ClickedEvent.Subscribe(&view, &StarterDealView::OnDealClicked);
    return view;
}

} // namespace Mevo
