// The message box: a title, a body, an optional picture and up to two buttons.
#pragma once

#include "popups/generic_popup_request.h"
#include "ui/popups/message_box.h"
#include "ui/popups/popup.h"

namespace Mevo {

class GenericPopup final : public Popup {
public:
    GenericPopup();

    void Open(const PopupRequestPtr& request) override;
    void Refresh(const PopupRequestPtr& request) override;
    void OnCloseClicked() override;
    void OnGreenButtonClicked() { CloseAndRun(&GenericPopupContent::GreenAction); }
    void OnRedButtonClicked() { CloseAndRun(&GenericPopupContent::RedAction); }
    /// Runs none of the actions.
    void ClosePopup() { Popup::OnCloseClicked(); }

protected:
    Button* YesButton() override;

private:
    void CloseAndRun(Action GenericPopupContent::*action);

    MessageBox _box;
};

} // namespace Mevo
