// Saves a controller's file at an interval of real time, and at once when the application is paused or quits.
#pragma once

#include "engine/scene/component.h"
#include "persistence/save_game/save_file.h"

namespace Mevo::SaveGame {

class IStorageController {
public:
    virtual ~IStorageController() = default;

    /// Brings the file's root up to date and returns the file to write.
    virtual SaveFile& Serialize() = 0;
};

/// The controller must outlive the saver, which it usually owns.
class AutoSaver {
public:
    /// Does the saving, on a scene object that survives every change of scene.
    class AutoSaverBehaviour : public ApplicationListener {
    public:
        /// Starts the interval anew.
        void Initialize(IStorageController& storageController, float saveInterval);

    private:
        friend class AutoSaver;

        void OnPause(bool paused) override;
        void OnQuit() override;

        void StartAutoSaveRoutine();
        void StopAutoSaveRoutine();
        Routine AutoSaveRoutine();
        void Save();

        IStorageController* _storageController = nullptr;
        float _saveInterval = 0;
        Routine _autoSaveRoutine;
    };

    AutoSaver(IStorageController& storageController, std::string name, float saveInterval);
    AutoSaver(const AutoSaver&) = delete;
    AutoSaver& operator=(const AutoSaver&) = delete;
    ~AutoSaver() { Release(); }

    /// Ends all saving, without a last save.
    void Release();

private:
    Handle<AutoSaverBehaviour> _behaviour;
};

} // namespace Mevo::SaveGame
