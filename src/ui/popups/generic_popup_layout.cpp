/*
 * Creates the message box on the popup's object and connects its three buttons to the popup's
 * handlers.
 */
#include "ui/popups/generic_popup.h"
#include "widgets/theme/theme.h"

namespace Mevo {

GenericPopup::GenericPopup() : _box(MessageBox::Create(Object())) {
    _box.dialog.CloseButton().ClickedEvent.Subscribe(this, &GenericPopup::OnCloseClicked);
    _box.greenButton.ClickedEvent.Subscribe(this, &GenericPopup::OnGreenButtonClicked);
    _box.redButton.ClickedEvent.Subscribe(this, &GenericPopup::OnRedButtonClicked);
}

} // namespace Mevo
