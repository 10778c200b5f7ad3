/*
 * Builds the popup's widgets once, in the constructor, and keeps pointers to the ones that opening
 * and the refresh routine fill in later. Nothing here needs a process yet: the picture, the time
 * and the price stay without values until a request is opened.
 */
#include "ui/buildings/speedup_popup.h"

#include "ui/shop/building_picture.h"
#include "widgets/theme/theme.h"

namespace Mevo {

using namespace Theme;

SpeedupPopup::SpeedupPopup() {
    auto& dialog = Dialog(*this, {.title = Localization::Key("speedup.title"), .hue = Orange}, {.size = {600, Auto}});
    dialog.CloseButton().ClickedEvent.Subscribe(this, &Popup::OnCloseClicked);
    Image& well = Panel(dialog, {.sprite = "picture_well"}, {.size = {Fill, 250}});
    _picture = &BuildingPicture::Create(well, {.size = {400, 220}});
    dialog.AllowLower(well.Object(), 130, &_picture->Object());

    auto& progress = Row(dialog, {.spacing = 8});
    Icon(progress, {.sprite = "icon_time"}, {.size = {48, 48}});
    const auto bar = Bar(progress, {.name = "Timer"}, {.size = {Fill, 36}});
    // The parts refer to widgets in the dialog, so these pointers stay good after the local bar is
    // gone.
    _progressBarFill = &bar.fill;
    _timerLabel = &bar.label;
    Label(dialog, {.text = Localization::Key("speedup.body")});

    auto& buttons = Row(dialog);
    auto& shop = BlueButton(buttons, {"MoreGold", Localization::Key("speedup.more_gold"), "gold"}, {.size = {210, 68}});
    // The two buttons take 210 + 300 = 510 of the dialog's 600, which leaves 90 for gaps and
    // padding.
    auto& speedup = GreenButton(buttons, {"Speedup", Localization::Key("button.finish_now")}, {.size = {300, 68}});
    _costLabel = &Amount(speedup, {.name = "Price", .icon = "gold", .font = Outlined.Sized(26).On(Green)}).value;
    _speedupButton = &speedup.Object();
    shop.ClickedEvent.Subscribe(this, &SpeedupPopup::OnOpenShopButtonClicked);
    speedup.ClickedEvent.Subscribe(this, &SpeedupPopup::OnSpeedupButtonClicked);
    dialog.SetFooter(buttons);
}

} // namespace Mevo
