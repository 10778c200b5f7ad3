// The panel of a dialog: it names the title and the close button, and keeps the whole on the screen.
#pragma once

#include "engine/ui/rect_transform.h"

namespace Mevo {

class Button;
class LocalizedText;

class DialogFrame final : public UIComponent {
public:
    DialogFrame(LocalizedText& title, Button& closeButton) : _title(title), _closeButton(closeButton) {}

    LocalizedText& Title() const { return _title; }
    /// Inactive in a dialog that is not closable.
    Button& CloseButton() const { return _closeButton; }

protected:
    void OnLateFrame() override;

private:
    LocalizedText& _title;
    Button& _closeButton;
    float _fittingScale = 1;
};

} // namespace Mevo
