// The player's switches, the language, the legal pages and the way to a new game.
#pragma once

#include "ui/popups/popup.h"

#include <string>

namespace Mevo {

class Checkbox;
class Image;
class LocalizedText;
class Settings;

class SettingsPopup final : public Popup {
public:
    SettingsPopup();

    void Init(Game& game) override;
    void Open(const PopupRequestPtr& request) override;
    void Close() override;

    void OnMusicToggleClicked(bool on);
    void OnSoundFxToggleClicked(bool on);
    void OnNotificationsToggleClicked(bool on);
    void OnFlagClicked();
    void OnNewGameClicked();
    void OnTermsOfServiceClicked();
    void OnPrivacyPolicyClicked();
    void OnManageConsentClicked();

private:
    void Redraw();
    void StartNewGame();

    Checkbox* _musicCheckbox = nullptr;
    Checkbox* _sfxCheckbox = nullptr;
    Checkbox* _notificationsCheckbox = nullptr;
    LocalizedText* _versionLabel = nullptr;
    LocalizedText* _friendCodeLabel = nullptr;
    Image* _selectedLanguageImage = nullptr;
    SceneObject* _manageConsentButton = nullptr;
    Settings* _settings = nullptr;
};

/// Switches after a confirmation, and reloads the scene so that every text is made anew.
class LanguagePopup final : public Popup {
public:
    LanguagePopup();

    void SelectLanguage(const std::string& cultureIdentifier);

private:
    void OnChangeLanguageClicked();

    std::string _unappliedCultureIdentifier;
    bool _switchingLanguage = false;
};

} // namespace Mevo
