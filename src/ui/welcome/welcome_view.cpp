/*
 * Runs the welcome screen once its layout stands. Init fills in the labels and chooses between the
 * play button and a message that can only quit; the click handlers then start the game scene, open
 * the terms or privacy page, or cut the intro short. Init has to come before a click on play can
 * do anything, since it stores the pointer that the scene request needs. The frame rate request
 * made there lasts until the view is destroyed.
 */
#include "ui/welcome/welcome_view.h"

#include "engine/ui/text.h"
#include "game/audio/background_music_changer.h"
#include "localization/components/display_text.h"
#include "localization/components/localized_text.h"
#include "localization/localization.h"
#include "platform/links.h"
#include "platform/service_settings.h"
#include "session/dravona.h"
#include "session/game.h"
#include "session/scenes/loader.h"

namespace Mevo {

void WelcomeMessageView::Show(GenericPopupContent content) {
    // Kept as a member because the button handlers read their actions from it long after this call
    // has returned.
    _content = std::move(content);
    _content.Dismissable = false;
    if (!_content.Greentext) _content.Greentext = Localization::Key("ALERT_GENERIC_OK");
    Object().SetActive(true);
    _box.Show(_content);
}

void WelcomeView::Init(Dravona& dravona, StorageWarning warning) {
    _dravona = &dravona;
    _fpsLimiter = dravona.Game().FPSLimiter();
    _fpsLimiter->PushUnlimitedFPSRequest(this);
    _backgroundMusicChanger->Init();
    _versionLabel->TextField().SetText(
        ToDisplayText(Localization::Key("loading_screen.your_game_version"), Constants::DisplayedVersion));
    const std::string& friendCode = dravona.Forever().FriendCode();
    _friendCodeLabel->TextField().SetText(
        ToDisplayText(Localization::Key("loading_screen.social_your_friendcode"), friendCode));
    _friendCodeLabel->Object().SetActive(!friendCode.empty());

    _playButton->SetActive(warning == StorageWarning::None);
    if (warning == StorageWarning::None) return _messageView->Hide();

    const bool isDiskFull = warning == StorageWarning::DiskFull;
    // Only a full disk has a title of its own; every other warning shows the social code text
    // under an empty one.
    _messageView->Show({.Title = isDiskFull ? Localization::Key("disk_full_title") : ILocalizedString(),
                        .Bodytext = Localization::Key(isDiskFull ? "disk_full_msg" : "social_code_error"),
                        .GreenAction = {this, &WelcomeView::QuitGame}});
}

void WelcomeView::OnPlayClicked() {
    // The hidden button also marks a start as under way, so that a second click requests no second
    // scene. It equally turns down a start while a storage warning is showing.
    if (Loader::IsLoading() || !_dravona || !_playButton->IsActiveSelf()) return;
    _playButton->SetActive(false);
    Loader::LoadScene(std::make_shared<GameSceneRequest>(*_dravona, false));
}

void WelcomeView::OnToSClicked() {
    Links::Open(ServiceSettings::Current().termsUrl);
}

void WelcomeView::OnPPClicked() {
    Links::Open(ServiceSettings::Current().privacyUrl);
}

void WelcomeView::OnSkipIntro() {
    if (!_intro->IsPlaying()) return;
    _intro->Stop();
    _intro->Reset(true);
}

void WelcomeView::QuitGame() {
    Engine::Current().RequestQuit();
}

void WelcomeView::OnDestroyed() {
    // The handle is empty if Init never ran. Otherwise `this` has to be the same key that Init
    // pushed.
    if (_fpsLimiter) _fpsLimiter->PopUnlimitedFPSRequest(this);
}

} // namespace Mevo
