/*
 * Builds the dialog for buying land: a picture, a line of text and a row of two price buttons,
 * with taps wired to the popup's handlers.
 */
#include "ui/shop/buy_expansion_popup.h"

#include "widgets/theme/theme.h"

namespace Mevo {

using namespace Theme;

BuyExpansionPopup::BuyExpansionPopup() {
    auto& dialog = Dialog(*this, {.title = Localization::Key("buy_expansion.title"), .hue = Green});
    dialog.CloseButton().ClickedEvent.Subscribe(this, &BuyExpansionPopup::OnCloseClicked);
    PictureWell(dialog, {.sprite = "picture_expansion"});
    Label(dialog, {.text = Localization::Key("buy_expansion.body")});

    auto& prices = Row(dialog, {.spacing = 20});
    // Both buttons are kept in fields and get no label here, since their prices depend on the
    // request and are written on each opening.
    _coinsButton = &GreenButton(prices, {.name = "BuyWithCash", .icon = "cash"}, {.size = {230, 68}});
    _coinsButton->ClickedEvent.Subscribe(this, &BuyExpansionPopup::OnCoinsButtonClicked);
    _gemsButton = &BlueButton(prices, {.name = "BuyWithGold", .icon = "gold"}, {.size = {230, 68}});
    _gemsButton->ClickedEvent.Subscribe(this, &BuyExpansionPopup::OnGemsButtonClicked);
}

} // namespace Mevo
