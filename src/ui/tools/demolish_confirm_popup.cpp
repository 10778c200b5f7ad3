/*
 * Ties a demolishing session to the life of the popup: opening starts it, closing cancels it, and
 * confirming finishes it first, then raises the event and asks to close.
 */
#include "ui/tools/demolish_confirm_popup.h"

#include "engine/ui/button.h"
#include "world/tools/demolisher_view.h"

namespace Mevo {

void DemolishConfirmPopup::Open(const PopupRequestPtr& request) {
    Popup::Open(request);
    _demolisher.StartDemolishing();
}

void DemolishConfirmPopup::Close() {
    _demolisher.CancelProcess();
    Popup::Close();
}

void DemolishConfirmPopup::OnLateFrame() {
    _confirm->SetInteractable(_demolisher.HasMarked());
}

void DemolishConfirmPopup::OnConfirmClicked() {
    // A failed finish leaves the bar open.
    if (!_demolisher.FinishProcess()) return;
    DemolishConfirmedEvent.Raise(*this);
    OnCloseClicked();
}

} // namespace Mevo
