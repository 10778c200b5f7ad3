/*
 * Runs a coroutine on a persistent scene object that has the controller serialize and save after
 * each interval. The constructor starts it, a pause or quit stops it and saves at once, and
 * resuming starts it again. Release cuts the tie to the controller.
 */
#include "persistence/save_game/package_auto_saver.h"

#include "engine/scene/scene_object.h"

namespace Mevo::SaveGame {

AutoSaver::AutoSaver(IStorageController& storageController, std::string name, float saveInterval)
    : _behaviour(SceneObject::CreatePersistent(std::move(name)).Add<AutoSaverBehaviour>()) {
    _behaviour->Initialize(storageController, saveInterval);
}

void AutoSaver::Release() {
    if (!_behaviour) return;
    // The object lives until the end of the frame, and the controller may not.
    _behaviour->StopAutoSaveRoutine();
    _behaviour->_storageController = nullptr;
    _behaviour->Object().Destroy();
    _behaviour = nullptr;
}

void AutoSaver::AutoSaverBehaviour::Initialize(IStorageController& storageController, float saveInterval) {
    _storageController = &storageController;
    _saveInterval = saveInterval;
    StartAutoSaveRoutine();
}

void AutoSaver::AutoSaverBehaviour::OnPause(bool paused) {
    // Null before Initialize and after Release, when a late pause or quit must do nothing.
    if (!_storageController) return;
    if (paused) {
        StopAutoSaveRoutine();
        Save();
    } else {
        StartAutoSaveRoutine();
    }
}

void AutoSaver::AutoSaverBehaviour::OnQuit() {
    OnPause(true);
}

void AutoSaver::AutoSaverBehaviour::StartAutoSaveRoutine() {
    // Keeps a second start, such as a resume without a pause, from leaving two routines running.
    StopAutoSaveRoutine();
    _autoSaveRoutine = StartRoutine(AutoSaveRoutine());
}

void AutoSaver::AutoSaverBehaviour::StopAutoSaveRoutine() {
    std::exchange(_autoSaveRoutine, {}).Stop();
}

Routine AutoSaver::AutoSaverBehaviour::AutoSaveRoutine() {
    for (;;) {
        // The wait comes first: with an interval of 60, a pause after 50 seconds saves at once,
        // and the next save comes 60 seconds after resuming.
        co_await RealSeconds(_saveInterval);
        Save();
    }
}

void AutoSaver::AutoSaverBehaviour::Save() {
    _storageController->Serialize().Save();
}

} // namespace Mevo::SaveGame
