// Builds the welcome scene around the Dravona of its request.
#pragma once

#include "engine/scene/component.h"

namespace Mevo {

class AutoSaver;
class Dravona;
class WelcomeView;

class WelcomeSceneBootstrapper final : public ApplicationListener {
private:
    void OnCreated() override;
    void OnStart() override;
    void OnPause(bool paused) override;
    void OnQuit() override;
    void OnDestroyed() override;

    Dravona* _dravona = nullptr;
    AutoSaver* _autoSaver = nullptr;
    WelcomeView* _welcomeView = nullptr;
};

} // namespace Mevo
