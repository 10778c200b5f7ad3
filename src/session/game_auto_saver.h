// Keeps the game on disk while a scene is shown, and tells the player once when that fails.
#pragma once

#include "engine/scene/component.h"

namespace Mevo {

class Dravona;

class AutoSaver final : public Component {
public:
    explicit AutoSaver(float saveIntervalInSeconds = 30) : _saveIntervalInSeconds(saveIntervalInSeconds) {}

    void Init(Dravona* dravona);
    void EndSession();

private:
    Routine WaitAndSave();
    void OnSavedAll();
    void OnStorageWarningButtonClicked();

    float _saveIntervalInSeconds;
    Dravona* _dravona = nullptr;
    bool _shownStorageWarning = false;
};

} // namespace Mevo
