/*
 * Builds the dialog in one go and keeps pointers to two of its texts, the time to be gained and
 * the price. Captions are given as localization keys, closing goes to the base popup's handler,
 * and the green button leads to OnYesClicked.
 */
#include "ui/timewarp/timewarp_popup.h"

#include "widgets/theme/theme.h"

namespace Mevo {

using namespace Theme;

TimewarpPopup::TimewarpPopup() {
    auto& dialog = Dialog(*this, {.title = Localization::Key("timewarp_title"), .hue = Purple});
    dialog.CloseButton().ClickedEvent.Subscribe(this, &Popup::OnCloseClicked);
    PictureWell(dialog, {.sprite = "picture_timewarp"});
    Label(dialog, {.text = Localization::Key("timewarp_body")});
    // Just the row's value part is kept; its icon and label are settled here.
    _timeAmountText =
        &StatRow(dialog, {.name = "Time", .icon = "icon_time", .label = Localization::Key("timewarp_time")}).value;

    auto& yes = GreenButton(dialog, {"Warp", Localization::Key("timewarp_confirm")}, {.size = {300, 68}});
    _costAmountText = &Amount(yes, {.name = "Price", .icon = "gold", .font = Outlined.Sized(26).On(Green)}).value;
    yes.ClickedEvent.Subscribe(this, &TimewarpPopup::OnYesClicked);
    dialog.SetFooter(yes.Object());
}

} // namespace Mevo
