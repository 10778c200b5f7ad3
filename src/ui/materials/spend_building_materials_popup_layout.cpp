/*
 * Builds the widgets of a material row and of the popup around it, and stores pointers to those
 * that the logic fills in later. Rows are made each time the popup is set up, while the dialog
 * itself is made once.
 */
#include "ui/materials/spend_building_materials_popup.h"

#include "widgets/currency/currency_view.h"
#include "widgets/theme/theme.h"

namespace Mevo {

using namespace Theme;

// The view is not ready for use when it is returned: the check, the lock and the level label all
// exist side by side until Init calls UpdateView to choose between them.
SpendBuildingMaterialView& SpendBuildingMaterialView::Create(SceneObject& parent) {
    auto& row = Card(parent, {"Material", "row", Axis::Horizontal, 8, {18, 6}}, {.size = {Fill, 62}});
    auto& view = row.Object().Add<SpendBuildingMaterialView>();
    view._currencyView = &CurrencyView::Create(row);
    Spacer(row);
    view._checkImage = &Icon(row, {"Enough", "icon_check"}, {.size = {42, 42}}).Object();
    view._lockedMarker = &Icon(row, {"Lacking", "icon_lock"}, {.size = {42, 42}}).Object();
    view._requiredLevelLabel = &Label(row, {.name = "RequiredLevel", .font = Outlined});
    return view;
}

SpendBuildingMaterialsPopup::SpendBuildingMaterialsPopup() {
    auto& dialog = Dialog(*this, {});
    dialog.CloseButton().ClickedEvent.Subscribe(this, &Popup::OnCloseClicked);
    // Title, subtitle and button text get no wording here, since Setup takes them from the request
    // each time.
    _titleLabel = &dialog.Title();
    PictureWell(dialog, {.sprite = "picture_construction"}, {.size = {Fill, 180}});
    _subtitleLabel = &Label(dialog, {.name = "Subtitle"});
    _materialsParent = &Column(dialog, {.name = "Materials", .spacing = 8});
    auto& button = GreenButton(dialog, {.name = "Finish"}, {.size = {280, 68}});
    button.ClickedEvent.Subscribe(this, &SpendBuildingMaterialsPopup::OnButtonClicked);
    dialog.SetFooter(button.Object());
    _buttonLabel = &button.Label();
}

} // namespace Mevo
