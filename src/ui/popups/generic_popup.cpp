/*
 * Shows the request's content in a message box and runs the action that belongs to the button
 * pressed.
 */
#include "ui/popups/generic_popup.h"

#include "widgets/theme/themed_button.h"

namespace Mevo {

void GenericPopup::Open(const PopupRequestPtr& request) {
    Popup::Open(request);
    _box.Show(*GetRequest<GenericPopupRequest>());
}

void GenericPopup::Refresh(const PopupRequestPtr& request) {
    Popup::Refresh(request);
    _box.Show(*GetRequest<GenericPopupRequest>());
}

void GenericPopup::OnCloseClicked() {
    const auto request = GetRequest<GenericPopupRequest>();
    if (!request) return;
    // CloseAction runs even when the popup may not be dismissed.
    if (request->Dismissable) ClosePopup();
    request->CloseAction();
}

Button* GenericPopup::YesButton() {
    return &_box.greenButton;
}

void GenericPopup::CloseAndRun(Action GenericPopupContent::*action) {
    // Closing clears the popup's own request, so it is fetched beforehand; the action then runs
    // with the popup already told to close.
    const auto request = GetRequest<GenericPopupRequest>();
    if (!request) return;
    ClosePopup();
    ((*request).*action)();
}

} // namespace Mevo
