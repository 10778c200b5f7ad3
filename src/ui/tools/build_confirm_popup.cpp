#include "ui/tools/build_confirm_popup.h"

#include "game/audio/audio_player.h"
#include "game/buildings/shop_requests.h"
#include "world/tools/builder_view.h"

namespace Mevo {

void BuildConfirmPopup::Open(const PopupRequestPtr& request) {
    Popup::Open(request);
    const auto confirmRequest = GetRequest<BuildConfirmPopupRequest>();
    if (confirmRequest->Building())
        _builder.StartMoving(*confirmRequest->Building());
    else
        _builder.StartBuilding(*confirmRequest->BuildingProps());
}

void BuildConfirmPopup::Close() {
    _builder.CancelProcess();
    Popup::Close();
}

void BuildConfirmPopup::OnConfirmClicked() {
    PlaySound(Clip::Click);
    if (!_builder.FinishProcess()) return;
    BuildConfirmedEvent.Raise(*this);
    OnCloseClicked();
}

void BuildConfirmPopup::OnFlipClicked() {
    PlaySound(Clip::Click);
    _builder.FlipPreviewBuilding();
}

} // namespace Mevo
