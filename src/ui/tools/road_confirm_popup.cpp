/*
 * Keeps the road builder in build mode while the popup is open. The builder arrives with the
 * request and is dropped on closing, and ChangeRoadType both repaints the choices and passes the
 * type on.
 */
#include "ui/tools/road_confirm_popup.h"

#include "game/roads/road_builder.h"
#include "game/roads/road_confirm_popup_request.h"
#include "widgets/theme/theme.h"

namespace Mevo {

namespace {

constexpr float ChosenScale = 1.3f;

} // namespace

void RoadConfirmPopup::Open(const PopupRequestPtr& request) {
    Popup::Open(request);
    _builder = &GetRequest<RoadConfirmPopupRequest>()->Builder();
    _builder->EnableBuildMode(RoadType::Road);
    // Each opening starts with Road, whatever was chosen last.
    ChangeRoadType(RoadType::Road);
}

void RoadConfirmPopup::Close() {
    // The pointer is null before an opening and after a close, so a repeated close skips this.
    if (_builder) _builder->DisableBuildMode();
    _builder = nullptr;
    Popup::Close();
}

void RoadConfirmPopup::OnButtonClicked(RoadType type) {
    ChangeRoadType(type);
}

void RoadConfirmPopup::ChangeRoadType(RoadType type) {
    for (const RoadButton& each : _buttons) {
        // Its holder grows, because the button scales itself while it is pressed.
        each.button->Object().Parent()->SetLocalScale(each.type == type ? ChosenScale : 1);
        each.button->SetHue(each.type == type ? Theme::Orange : Theme::Blue);
    }
    if (_builder) _builder->ChangeRoadType(type);
}

} // namespace Mevo
