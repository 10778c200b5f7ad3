/*
 * Lays out one product's card from top to bottom: name, picture, amounts and buy button. Create
 * first settles the fixed heights and gives a low card's picture what is left of them, then builds
 * the widgets in that order. Sale marks, the countdown and the bonus badge are anchored over the
 * card and take no part in the sum of heights. The IAPItemView sits on the card's own object and
 * receives the buy button's click.
 */
#include "ui/store/iap_item_view.h"

#include "monetisation/sales/iap_sales.h"
#include "session/dravona.h"
#include "session/game.h"
#include "ui/store/countdown_label.h"
#include "widgets/text/text_style.h"
#include "widgets/theme/theme.h"

namespace Mevo {

using namespace Theme;

namespace {

// The product's category alone decides this, so a card does not change its look when the sale's
// state changes after it was made.
bool IsOnSale(StoreProductCategory category) {
    using enum StoreProductCategory;
    return category == ShopSaleCash || category == ShopSaleGold || category == ShopSaleComboDealCash ||
           category == ShopSaleComboDealGold;
}

// A sale product already carries the doubled amount, so the one before the sale is half of it: 500
// is shown with 250 struck out above.
void ShowAmount(Parent column, const Currency& currency, float size, bool isOnSale) {
    if (isOnSale) {
        // The label has a row of its own and its natural width, so the strike, which fills the
        // label, is as long as the number and not as the column.
        const LabelSpec old{.name = "OldAmount", .text = Localization::Integer(currency.Amount() / 2), .font = Caption};
        Panel(Label(Row(column), old, {.size = {Auto, 22}}), {.name = "Strike", .color = Bad},
              {.size = {Fill, 2}, .anchor = Centre, .margin = {-4, 0}});
    }
    // Whatever is not cash is drawn as gems, in both icon and colour.
    const bool isCash = currency.IsMatchingName(CurrencyType::Cash);
    const auto amount = Amount(column, {.name = "Amount",
                                        .icon = isCash ? "CoinsIconSmall" : "GemsIconSmall",
                                        .value = LocalizedCurrency(currency),
                                        .font = Figure.Sized(size)});
    (isCash ? TextStyle::CoinsGreen : TextStyle::GemsPurple).ApplyTo(&amount.value.TextField());
}

void ShowBonus(Parent card, IAPBonusType bonus) {
    if (bonus == IAPBonusType::None) return;
    const bool isBest = bonus == IAPBonusType::BestDeal;
    const auto badge = Badge(card, {.name = "Bonus", .sprite = isBest ? "badge_orange" : "badge_blue"},
                             {.anchor = Top, .offset = {0, 18}});
    // Each language puts its own marks round the words.
    badge.label.SetLocalizedString(Localization::Key(isBest ? "best_deal" : "most_popular"));
}

} // namespace

// The product must outlive the card, since the view keeps a reference to it. GetMetadata's
// ShopCombo1 is what marks a combo deal here, giving it the gold card and smaller amounts.
IAPItemView& IAPItemView::Create(Parent row, Vec2 size, Dravona& dravona, const Offer& offer, IAPBonusType bonus) {
    const PLOVStoreProduct& product = *offer.product;
    const bool isCombo = offer.metadata.SpriteType == IAPSSpriteType::ShopCombo1;
    const bool isOnSale = IsOnSale(product.Category);
    // A low card keeps its texts and gives up air and picture.
    const bool low = size.y < UsualHeight;
    // A card narrower than the shop's gives its name two lines.
    const float name = size.x < ShopWidth ? 46 : low ? 26 : 30;
    const float amountSize = isCombo ? 22 : 28, button = low ? 46 : 58, spacing = low ? 3 : 4;
    const Insets padding = low ? Insets(10, 8, 10, 10) : Insets(10, 12, 10, 18);
    // Each amount is as high as its icon, with the amount before the sale above it.
    const float amountsHeight = float(product.Currencies.KeyCount()) * (amountSize * 1.4f + (isOnSale ? 22 : 0));
    // Four stacked pieces have three gaps. A low combo of two currencies on sale, at least 178
    // wide, needs 18 for padding, 26 for the name, 2 * (30.8 + 22) = 105.6 for amounts, 46 for the
    // button and 9 for gaps: 204.6 in all.
    const float rest = padding.Total(Axis::Vertical) + name + amountsHeight + button + 3 * spacing;
    // With that rest of 204.6, a card 300 high has a picture of 95.4, and one 260 high has 55.4.
    // The picture never goes below 40.
    const float pictureHeight = low ? std::max(40.0f, size.y - rest) : (isOnSale ? 156 : 190);
    auto& card = Card(row, {product.Identifier, isCombo ? "card_gold" : "card", Axis::Vertical, spacing, padding},
                      {.size = size});
    auto& view = card.Object().Add<IAPItemView>(dravona, product);

    Label(card,
          {.name = "Name",
           .text = Localization::Key(std::string(offer.metadata.TitleLocalizationKey)),
           .font = Body.Sized(20)},
          {.size = {Fill, name}});
    // The sprite is looked up by the enumerator's name, so renaming one means renaming the other.
    Image& picture =
        PictureWell(card, {.sprite = ToString(offer.metadata.SpriteType)}, {.size = {Fill, pictureHeight}});
    // Takes the height that the fixed pieces leave over, which keeps the buy button at the foot of
    // the card.
    auto& amounts = Column(card, {.spacing = 0}, {.size = {Fill, Fill}});
    for (const Currency& currency : product.Currencies) ShowAmount(amounts, currency, amountSize, isOnSale);
    if (isOnSale) {
        // A short picture has room for the timer only: the banner, smaller, stands below it, beside the amounts.
        const bool shortPicture = pictureHeight < 64;
        // The 55.4 picture of a card 260 high falls under the limit of 64 and gets the small
        // banner; 95.4 gets the large one.
        const Place banner = shortPicture ? Place{.size = {40, 42}, .anchor = BottomLeft, .offset = {-12, -58}}
                                          : Place{.size = {54, 56}, .anchor = TopLeft, .offset = {-18, 14}};
        Label(Icon(picture, {.name = "SaleBanner", .sprite = "banner_sale"}, banner),
              {.text = Localization::Key("iap.double"), .font = Outlined.On(Red)}, Cover(shortPicture ? 4 : 6));
        const auto timer = Badge(picture, {.name = "Timer"}, {.anchor = Bottom, .offset = {0, -12}});
        // The remaining time is asked for afresh at each update, through a reference to the sales,
        // which therefore must outlive the label.
        timer.plate.Object().Add<CountdownLabel>(timer.label).Follow([&sales = dravona.Game().IAPSales()] {
            return sales.RemainingSaleTime();
        });
    }
    GreenButton(card, {.name = "Buy", .label = product.ShownPrice()}, {.size = {Fill, button}})
        .ClickedEvent.Subscribe(&view, &IAPItemView::OnIAPClicked);
    ShowBonus(card, bonus);
    return view;
}

} // namespace Mevo
