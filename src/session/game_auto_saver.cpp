/*
 * Saves the game at a fixed interval and when the session ends, and checks the storage's warning
 * on every SavedAllEvent. The first warning opens a popup whose button saves once more and returns
 * to the welcome scene. Init must receive a game before the timer can run; without one, EndSession
 * does nothing.
 */
#include "session/game_auto_saver.h"

#include "engine/log/log.h"
#include "localization/localization.h"
#include "persistence/storage/storage.h"
#include "popups/generic_popup_request.h"
#include "session/dravona.h"
#include "session/game.h"
#include "session/scenes/loader.h"

namespace Mevo {

void AutoSaver::Init(Dravona* dravona) {
    if (!dravona) return Log::Error("Cannot find Game thus nothing will be saved!");
    _dravona = dravona;
    _dravona->SavedAllEvent.Subscribe(this, &AutoSaver::OnSavedAll);
    StartRoutine(WaitAndSave());
    // Checked at once, so that a warning already present shows without waiting for the first save.
    OnSavedAll();
}

void AutoSaver::EndSession() {
    if (_dravona) _dravona->SaveAll();
}

Routine AutoSaver::WaitAndSave() {
    for (;;) {
        // The wait comes first, so the first timed save is one full interval after Init.
        co_await RealSeconds(_saveIntervalInSeconds);
        _dravona->SaveAll();
    }
}

void AutoSaver::OnSavedAll() {
    const StorageWarning warning = Storage::StorageWarning();
    // The flag is exchanged only when there is a warning, so untroubled saves leave it unset.
    if (warning == StorageWarning::None || std::exchange(_shownStorageWarning, true) || !_dravona->HasGame()) return;

    const bool isDiskFull = warning == StorageWarning::DiskFull;
    ShowMessage(_dravona->Game().PopupManager(),
                {.Title = Localization::Key(isDiskFull ? "disk_full_title" : "disk_warning_title"),
                 .Bodytext = Localization::Key(isDiskFull ? "disk_full_msg" : "disk_warning_msg"),
                 .Greentext = Localization::Key("ALERT_GENERIC_OK"),
                 .GreenAction = {this, &AutoSaver::OnStorageWarningButtonClicked},
                 .Dismissable = false});
}

void AutoSaver::OnStorageWarningButtonClicked() {
    _dravona->Game().PopupManager().CloseAllOpenPopups();
    // The next Dravona is built from the storage's memory, which this brings up to date even if the disk refuses.
    _dravona->SaveAll();
    Loader::LoadScene(std::make_shared<WelcomeSceneRequest>());
}

} // namespace Mevo
