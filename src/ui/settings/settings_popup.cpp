/*
 * Runs the settings popup and the language popup. Switch clicks write to the settings object that
 * came with the request, and its change event redraws the switches and the flag. A new game and a
 * language change each pass through a confirmation, and then close the open popups and load the
 * game scene again.
 */
#include "ui/settings/settings_popup.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/audio/audio_player.h"
#include "localization/components/localized_text.h"
#include "localization/localization.h"
#include "platform/links.h"
#include "platform/service_settings.h"
#include "popups/generic_popup_request.h"
#include "services/consent/consent_manager.h"
#include "session/dravona.h"
#include "session/game.h"
#include "session/scenes/loader.h"
#include "session/scenes/scene_request.h"
#include "session/settings_requests.h"
#include "values/constants.h"
#include "widgets/assets/sprite_collections.h"
#include "widgets/controls/checkbox.h"

namespace Mevo {
namespace {

// Title and body are localization keys. The action is tied to the green button alone; the red one
// is given none.
void Confirm(PopupManager& popups, const char* title, const char* body, const Sprite* icon, Action action) {
    ShowMessage(popups, {.Title = Localization::Key(title),
                         .Bodytext = Localization::Key(body),
                         .Icon = icon,
                         .Greentext = Localization::Key("ALERT_GENERIC_OK"),
                         .GreenAction = std::move(action),
                         .Redtext = Localization::Key("ALERT_GENERIC_CANCEL")});
}

// Popups are closed before the load is requested. `newGame` is true for a fresh start and false
// when only the language has changed.
void ReloadGameScene(Dravona& dravona, bool newGame) {
    dravona.Game().PopupManager().CloseAllOpenPopups();
    Loader::LoadScene(std::make_shared<GameSceneRequest>(dravona, newGame));
}

} // namespace

void SettingsPopup::Init(Game& game) {
    Popup::Init(game);
    // Decided once here, not at each opening.
    _manageConsentButton->SetActive(ConsentManager::ConsentRequester().AllowManageConsent());
}

void SettingsPopup::Open(const PopupRequestPtr& request) {
    Popup::Open(request);
    const auto shown = GetRequest<SettingsPopupRequest>();
    // Borrowed from the request, so the click handlers and `Close` rely on `Open` having run.
    _settings = &shown->Settings();
    _versionLabel->TextField().SetText(Constants::DisplayedVersion);
    // Paired with the removal in `Close`; without that, each reopening would add another redraw
    // per change.
    _settings->SettingChangedEvent.Subscribe(this, &SettingsPopup::Redraw);
    const std::string& friendCode = shown->Dravona().Forever().FriendCode();
    _friendCodeLabel->TextField().SetText(friendCode);
    // The label's parent is the whole row, so an empty code hides the heading and icon too.
    _friendCodeLabel->Object().Parent()->SetActive(!friendCode.empty());
    Redraw();
}

void SettingsPopup::Close() {
    _settings->SettingChangedEvent.UnsubscribeAll(this);
    Popup::Close();
}

// Reads the stored settings rather than the clicked state, so it serves both the first drawing and
// later changes.
void SettingsPopup::Redraw() {
    _musicCheckbox->SetIsChecked(_settings->MusicOn());
    _sfxCheckbox->SetIsChecked(_settings->SFXOn());
    _notificationsCheckbox->SetIsChecked(_settings->NotificationsOn());
    _selectedLanguageImage->SetSprite(FlagsAssetCollection::Instance()->GetAsset(_settings->CultureIdentifier()));
}

void SettingsPopup::OnMusicToggleClicked(bool on) {
    _settings->ToggleMusic(on);
    PlaySound(Clip::Insert);
}

void SettingsPopup::OnSoundFxToggleClicked(bool on) {
    _settings->ToggleSFX(on);
    PlaySound(Clip::Insert);
}

void SettingsPopup::OnNotificationsToggleClicked(bool on) {
    _settings->ToggleNotifications(on);
    PlaySound(Clip::Insert);
}

void SettingsPopup::OnFlagClicked() {
    _game->PopupManager().RequestPopup<LanguagePopupRequest>(GetRequest<SettingsPopupRequest>()->Dravona(), *_settings);
}

void SettingsPopup::OnNewGameClicked() {
    Confirm(_game->PopupManager(), "option_start_new_game", "option_start_new_game_confirm",
            UISpriteAssetCollection::Instance()->GetAsset(UISpriteType::GameIcon),
            {this, &SettingsPopup::StartNewGame});
}

void SettingsPopup::StartNewGame() {
    // The confirmation is a popup of its own, and this one may have closed before the answer
    // comes.
    if (IsOpen()) ReloadGameScene(GetRequest<SettingsPopupRequest>()->Dravona(), true);
}

void SettingsPopup::OnTermsOfServiceClicked() {
    Links::Open(ServiceSettings::Current().termsUrl);
}

void SettingsPopup::OnPrivacyPolicyClicked() {
    Links::Open(ServiceSettings::Current().privacyUrl);
}

void SettingsPopup::OnManageConsentClicked() {
    ConsentExtensions::ManageConsent(ConsentManager::ConsentRequester(), _game->PopupManager());
}

void LanguagePopup::SelectLanguage(const std::string& cultureIdentifier) {
    // The confirmation's action takes no argument, so the choice waits here. Picking another
    // language before confirming replaces it.
    _unappliedCultureIdentifier = cultureIdentifier;
    Confirm(_game->PopupManager(), "confirmspend.sure", "title.switch_to_this_language",
            FlagsAssetCollection::Instance()->GetAsset(cultureIdentifier),
            {this, &LanguagePopup::OnChangeLanguageClicked});
}

void LanguagePopup::OnChangeLanguageClicked() {
    const auto request = GetRequest<LanguagePopupRequest>();
    // `exchange` sets the flag and returns its old value: the first call gets false and goes on, a
    // second gets true and leaves. Without a request the flag stays untouched.
    if (!request || std::exchange(_switchingLanguage, true)) return;
    // The language must change before the reload, so that the new scene's texts are made in it.
    request->Settings().SwitchLanguage(_unappliedCultureIdentifier);
    ReloadGameScene(request->Dravona(), false);
}

} // namespace Mevo
