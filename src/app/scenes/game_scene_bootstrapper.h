// Builds the game scene, hands the models of its request's game to the views, and passes on pause and quit.
#pragma once

#include "engine/scene/component.h"
#include "world/world_layout.h"

#include <optional>

namespace Mevo {

class AutoSaver;
class Dravona;
class EventSystem;
class HUDView;
class PopupManagerView;
class SessionRestarterView;
class TutorialDirectorView;

class GameSceneBootstrapper final : public ApplicationListener {
public:
    /// Seven points of 1/72 inch.
    static void SetDragThreshold(EventSystem& eventSystem);

private:
    void OnCreated() override;
    void OnStart() override;
    void OnPause(bool paused) override;
    void OnQuit() override;

    void BuildInterface();
    void InitViews();

    Dravona* _dravona = nullptr;
    AutoSaver* _autoSaver = nullptr;
    SessionRestarterView* _sessionRestarter = nullptr;
    std::optional<World> _world;
    HUDView* _hudView = nullptr;
    TutorialDirectorView* _tutorialDirectorView = nullptr;
    PopupManagerView* _popupManagerView = nullptr;
};

} // namespace Mevo
