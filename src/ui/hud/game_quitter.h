// Takes the back key: over a popup it is the popup's close button, over the town it asks whether to leave the
// game, and saves before leaving. The desktop's quit keys ask the same over anything; the confirming key answers the
// question on top yes.
#pragma once

#include "engine/scene/component.h"
#include "popups/popup_request.h"

namespace Mevo {

class Dravona;
class PopupManagerView;

class GameQuitter final : public Component {
public:
    void Init(Dravona& dravona, PopupManagerView& popups) {
        _dravona = &dravona;
        _popupViews = &popups;
    }
    void QuitGame();
    void ResumeGame() { _request = nullptr; }

private:
    /// Late, after a field has taken the key to let go of the keyboard.
    void OnLateFrame() override;
    void AskToLeave();

    Dravona* _dravona = nullptr;
    PopupManagerView* _popupViews = nullptr;
    PopupRequestPtr _request;
};

} // namespace Mevo
