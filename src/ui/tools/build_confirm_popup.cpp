/*
 * Ties a building session in the builder to the life of the popup. Opening starts moving a given
 * building or placing a new one, closing cancels the process, and confirming finishes it before
 * the popup is asked to close.
 */
#include "ui/tools/build_confirm_popup.h"

#include "engine/ui/button.h"
#include "game/buildings/shop_requests.h"
#include "world/tools/builder_view.h"

namespace Mevo {

void BuildConfirmPopup::Open(const PopupRequestPtr& request) {
    Popup::Open(request);
    // Handed over as a callback, so each call reads the bar's area as it is then; it captures this
    // popup, which is why Close withdraws it.
    _builder.KeepClearOf(this, [this] { return std::vector{RectTransform::Of(*_bar).WorldRect()}; });
    const auto confirmRequest = GetRequest<BuildConfirmPopupRequest>();
    if (confirmRequest->Building())
        _builder.StartMoving(*confirmRequest->Building());
    else
        _builder.StartBuilding(*confirmRequest->BuildingProps());
}

void BuildConfirmPopup::Close() {
    _builder.CancelProcess();
    _builder.StopKeepingClearOf(this);
    Popup::Close();
}

void BuildConfirmPopup::OnConfirmClicked() {
    // A refused finish raises nothing and leaves the bar open.
    if (!_builder.FinishProcess()) return;
    BuildConfirmedEvent.Raise(*this);
    OnCloseClicked();
}

void BuildConfirmPopup::OnLateFrame() {
    _confirm->SetInteractable(_builder.CanPlacePreviewBuilding());
}

void BuildConfirmPopup::OnFlipClicked() {
    _builder.FlipPreviewBuilding();
}

} // namespace Mevo
