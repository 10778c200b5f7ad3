// Draws the system dialog, on a canvas of its own above everything else.
#pragma once

#include "engine/events/handle.h"
#include "engine/scene/component.h"
#include "platform/system_dialog.h"

#include <deque>

namespace Mevo {

class ThemedButton;

class SystemDialogView final : public Component {
public:
    /// Makes the view, which survives every change of scene, and provides it as the ISystemDialog.
    static void Install();

private:
    class Service;

    // Keys are read late, so that those who ask IsShowing during the frame do not also act on the closing key.
    void OnLateFrame() override;

    void Open();
    void UpdateCountdown();
    void Close(bool accepted);

    /// The first is the one shown, once there is a screen.
    std::deque<SystemDialogRequest> _requests;
    SceneObject* _screen = nullptr;
    ThemedButton* _acceptButton = nullptr;
    double _openedAt = 0;
    int _secondsLeft = 0;
};

} // namespace Mevo
