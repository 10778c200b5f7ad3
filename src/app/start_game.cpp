#include "app/start_game.h"

#include "app/configuration.h"
#include "app/scenes/game_scene_bootstrapper.h"
#include "app/scenes/welcome_scene_bootstrapper.h"
#include "engine/engine.h"
#include "engine/routines/main_thread_dispatcher.h"
#include "game/audio/audio_playback_engine.h"
#include "localization/localization.h"
#include "platform/adverts/advert_sdk.h"
#include "services/crash/exception_reporter.h"
#include "services/crash/log_listener.h"
#include "services/packages_bootstrapper.h"
#include "session/scenes/loader.h"
#include "ui/loading/mevotan_loader.h"
#include "ui/loading/splash_vostrel.h"
#include "ui/system/system_dialog_view.h"

namespace Mevo {

namespace {

constexpr const char* BootScene = "Boot";

/// Makes what lasts for the whole run, and sets out for the welcome scene.
class FirstSceneBootstrapper final : public Component {
    void OnStart() override {
        // First, so that whatever fails from here on is reported and ends the game rather than leaving it black.
        ExceptionReporter::Init();
        MainThreadDispatcher::Initialize();
        AudioPlaybackEngine::Create();
        // For what is said before the settings are read: the consent dialog, a failure to load.
        Localization::SetCurrentCulture(Localization::GetSystemDefaultCulture());
        SystemDialogView::Install();
        PackagesBootstrapper::Initialize();
        LogListener::Instance().StartListening();
        Loader::LoadScene(std::make_shared<WelcomeSceneRequest>());
    }
};

/// A scene is one root object, whose component builds the rest.
template <class Root>
void RegisterScene(const char* name) {
    Scenes::Register(name, [](Scene& scene) { scene.Create(scene.Name() + "Scene").Add<Root>(); });
}

} // namespace

void StartGame(const Configuration& configuration) {
    Engine::Provide<ServiceSettings>(std::make_shared<ServiceSettings>(configuration.Services()));
    Engine::Provide<AdUnitIds>(std::make_shared<AdUnitIds>(
        AdUnitIds{configuration.Get("videoAdUnitId"), configuration.Get("interstitialAdUnitId")}));
    RegisterScene<FirstSceneBootstrapper>(BootScene);
    RegisterScene<SplashVostrel>(Constants::SCENE_SPLASHSCREEN);
    RegisterScene<WelcomeSceneBootstrapper>(Constants::SCENE_WELCOME);
    RegisterScene<MevotanLoader>(Constants::SCENE_LOADING);
    RegisterScene<GameSceneBootstrapper>(Constants::SCENE_GAME);
    // Empty: the pages of the atlases load when they are first drawn.
    Scenes::Register(Constants::SCENE_GAME_RESOURCES, [](Scene&) {});
    Scenes::LoadAdditive(BootScene);
}

} // namespace Mevo
