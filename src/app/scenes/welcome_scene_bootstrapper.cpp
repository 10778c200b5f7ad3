/*
 * Shows the welcome screen for the session in its scene request. OnCreated adds the components and
 * OnStart connects them to that session; a request without one leaves them unconnected. Pause and
 * quit end the saver's session in either case.
 */
#include "app/scenes/welcome_scene_bootstrapper.h"

#include "game/audio/audio_player.h"
#include "services/attribution/attribution_controller.h"
#include "services/server/remote_config_server.h"
#include "session/dravona.h"
#include "session/game.h"
#include "session/game_auto_saver.h"
#include "session/scenes/loader.h"
#include "ui/welcome/welcome_view.h"
#include "widgets/theme/theme.h"

namespace Mevo {

void WelcomeSceneBootstrapper::OnCreated() {
    // Added before the request is checked, because OnPause and OnQuit use the saver without a
    // test.
    _autoSaver = &Object().Add<AutoSaver>();
    const auto* request = dynamic_cast<WelcomeSceneRequest*>(Loader::LastSceneRequest());
    if (!request) return Log::Error("Scene was not loaded using Scene Loader!");
    _dravona = request->Dravona();
    // A missing session is expected only together with a storage warning, so only the unexplained
    // case is logged; the audio player and view are made regardless.
    if (!_dravona && RemoteConfigServer::AppStorageWarning() == StorageWarning::None)
        Log::Error("Dravona in WelcomeSceneRequest is null without a firebase warning.");

    Object().CreateChild("AudioPlayer").Add<AudioPlayer>();
    _welcomeView = &Theme::ScreenCanvas(Object(), "WelcomeView", 0, true).Object().Add<WelcomeView>();
}

void WelcomeSceneBootstrapper::OnStart() {
    if (!_dravona) return;
    AudioPlayer::Instance()->Init(_dravona->Forever().Settings());
    _welcomeView->Init(*_dravona, RemoteConfigServer::AppStorageWarning());
    _autoSaver->Init(_dravona);
}

void WelcomeSceneBootstrapper::OnPause(bool paused) {
    if (paused) _autoSaver->EndSession();
    AttributionController::HandleApplicationPause(paused);
}

void WelcomeSceneBootstrapper::OnQuit() {
    _autoSaver->EndSession();
}

// This scene shows no popups, and the game scene's saver asks again for a storage warning that still holds.
void WelcomeSceneBootstrapper::OnDestroyed() {
    if (_dravona) _dravona->Game().PopupManager().DiscardAll();
}

} // namespace Mevo
