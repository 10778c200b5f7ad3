/*
 * Reads three keys late in the frame, in the order Return, Quit, Escape, and marks each as used
 * once it is taken. Escape goes to the popups first and leads to the question only if PressBack
 * returns false. The question is kept in _request, so that pressing again while it is open does
 * not stack a second one.
 */
#include "ui/hud/game_quitter.h"

#include "engine/input/input.h"
#include "localization/localization.h"
#include "platform/system_dialog.h"
#include "popups/generic_popup_request.h"
#include "session/dravona.h"
#include "session/game.h"
#include "ui/popups/popup_manager_view.h"
#include "widgets/assets/sprite_collections.h"

namespace Mevo {

void GameQuitter::OnLateFrame() {
    // Without a session there is nothing to leave, and under a system dialog the keys are left
    // unused.
    if (!_dravona || SystemDialog::IsShowing()) return;
    if (Input::KeyDown(KeyCode::Return)) {
        Input::UseKey(KeyCode::Return);
        if (_popupViews) _popupViews->PressConfirm();
    }
    if (Input::KeyDown(KeyCode::Quit)) {
        Input::UseKey(KeyCode::Quit);
        AskToLeave();
    }
    if (!Input::KeyDown(KeyCode::Escape)) return;
    Input::UseKey(KeyCode::Escape);
    // The question itself is a popup with a close button that cancels.
    if (_popupViews && _popupViews->PressBack()) return;
    AskToLeave();
}

void GameQuitter::AskToLeave() {
    PopupManager& popups = _dravona->Game().PopupManager();
    // The question may also have been closed without any of its actions.
    if (_request && popups.IsOpen(_request)) return;

    // Cancelling and closing both come down to forgetting the question; the game was never stopped
    // for it.
    const Action resume{this, &GameQuitter::ResumeGame};
    _request = ShowMessage(popups, {.Title = Localization::Key("confirm_exit.title"),
                                    .Bodytext = Localization::Key("confirm_exit.body"),
                                    .Icon = UISpriteAssetCollection::Instance()->GetAsset(UISpriteType::GameIcon),
                                    .Greentext = Localization::Key("ALERT_GENERIC_OK"),
                                    .GreenAction = {this, &GameQuitter::QuitGame},
                                    .Redtext = Localization::Key("ALERT_GENERIC_CANCEL"),
                                    .RedAction = resume,
                                    .CloseAction = resume});
}

void GameQuitter::QuitGame() {
    // Saving comes before the request to quit, so it does not depend on what still runs
    // afterwards.
    _dravona->SaveAll();
    Engine::Current().RequestQuit();
}

} // namespace Mevo
