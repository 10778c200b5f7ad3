/*
 * Builds the dialog once, connects its buttons and keeps pointers to the parts that change while
 * the popup is in use. The texts and rows that depend on the request are filled in later by
 * ShowMissing.
 */
#include "ui/materials/not_enough_materials_popup.h"

#include "widgets/currency/currency_view.h"
#include "widgets/theme/theme.h"

namespace Mevo {

using namespace Theme;

NotEnoughMaterialsPopup::NotEnoughMaterialsPopup() {
    auto& dialog =
        Dialog(*this, {.title = Localization::Key("missing_materials.title"), .hue = Orange}, {.size = {620, Auto}});
    dialog.CloseButton().ClickedEvent.Subscribe(this, &Popup::OnCloseClicked);
    PictureWell(dialog, {.sprite = "picture_materials"}, {.size = {Fill, 220}});
    Label(dialog, {.text = Localization::Key("missing_materials.body")});
    // Starts out empty; CreateRow adds the currency rows to it on demand, side by side.
    _missingMaterialsLayout =
        &Card(dialog, {"Missing", "panel_dark", Axis::Horizontal, 36, {18, 6}}, {.size = {Fill, 76}}).Object();

    auto& buy = GreenButton(dialog, {"Buy", Localization::Key("missing_materials.buy")}, {.size = {300, 68}});
    buy.ClickedEvent.Subscribe(this, &NotEnoughMaterialsPopup::OnBuyButtonClicked);
    dialog.SetFooter(buy.Object());
    const auto cost = Amount(buy, {.name = "Price", .icon = "gold", .font = Outlined.Sized(26).On(Green)});
    // The button and its price are kept apart because UpdatePurchaseCostLabel switches them on and
    // off under different conditions.
    _purchaseButton = &buy.Object();
    _purchaseCost = &cost.root;
    _purchaseButtonCostLabel = &cost.value;
}

CurrencyView& NotEnoughMaterialsPopup::CreateRow() {
    return CurrencyView::Create(*_missingMaterialsLayout);
}

} // namespace Mevo
