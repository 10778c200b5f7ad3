/*
 * Builds the dialog once, in the constructor, and a row for each currency whenever CreateRows asks
 * for one. The rows go into the column kept in _currencyRewardsParent, between the picture and the
 * footer button.
 */
#include "ui/rewards/receive_currencies_popup.h"

#include "engine/graphics/pictures/sprite.h"
#include "widgets/currency/currency_animation_source.h"
#include "widgets/theme/theme.h"

namespace Mevo {

using namespace Theme;

ReceiveCurrenciesPopup::ReceiveCurrenciesPopup() {
    auto& dialog =
        Dialog(*this, {.title = Localization::Key("receive_currencies.title"), .hue = Green}, {.size = {520, Auto}});
    dialog.CloseButton().ClickedEvent.Subscribe(this, &Popup::OnCloseClicked);
    PictureWell(dialog, {.sprite = "picture_gift"}, {.size = {Fill, 180}});
    _currencyRewardsParent = &Column(dialog, {.name = "Currencies", .spacing = 8});
    auto& collect = GreenButton(dialog, {"Collect", Localization::Key("collect")}, {.size = {280, 68}});
    collect.ClickedEvent.Subscribe(this, &ReceiveCurrenciesPopup::OnCollectClicked);
    dialog.SetFooter(collect.Object());
}

SceneObject& ReceiveCurrenciesPopup::CreateRow(const Currency& currency) {
    auto& row = Card(*_currencyRewardsParent, {.name = currency.Name(), .sprite = "row", .padding = {12, 6}},
                     {.size = {Fill, 56}});
    const auto amount = Amount(row, {.icon = "icon_materials", .value = LocalizedCurrency(currency), .font = Heading});
    // The small picture is found by name, the currency's own with "_small" added. Without one, the
    // row keeps the materials icon.
    if (const Sprite* icon = Sprites::Find(currency.Name() + "_small")) amount.icon.SetSprite(icon);
    // DestroyRows looks for this component in every row and uses it unchecked, so no row may go
    // without it.
    amount.icon.Object().Add<CurrencyAnimationSource>().Init(EarnSource(currency.Name()));
    return row.Object();
}

} // namespace Mevo
