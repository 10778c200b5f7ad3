#include "game/settings/settings.h"

#include "engine/log/log.h"
#include "localization/localization.h"

#include <algorithm>

namespace Mevo {

namespace {

constexpr std::string_view MusicOnKey = "MusicOn";
constexpr std::string_view SFXOnKey = "SFXOn";
constexpr std::string_view NotificationsOnKey = "NotificationsOn";
constexpr std::string_view CultureIdentifierKey = "CultureIdentifier";

} // namespace

Settings::Settings(StorageDictionary storage)
    : _storage(storage),
      _musicOn(storage.Get<bool>(MusicOnKey, true)),
      _sfxOn(storage.Get<bool>(SFXOnKey, true)),
      _notificationsOn(storage.Get<bool>(NotificationsOnKey, true)) {
    if (!SwitchLanguage(storage.Get<std::string>(CultureIdentifierKey)))
        SwitchLanguage(Localization::GetSystemDefaultCulture());
}

StorageDictionary Settings::Serialize() {
    _storage.Set(MusicOnKey, _musicOn);
    _storage.Set(SFXOnKey, _sfxOn);
    _storage.Set(NotificationsOnKey, _notificationsOn);
    _storage.Set(CultureIdentifierKey, _cultureIdentifier);
    return _storage;
}

void Settings::ToggleMusic(bool on) {
    _musicOn = on;
    SettingChangedEvent.Raise();
}

void Settings::ToggleSFX(bool on) {
    _sfxOn = on;
    SettingChangedEvent.Raise();
}

void Settings::ToggleNotifications(bool on) {
    _notificationsOn = on;
    NotificationsOnChangedEvent.Raise();
    SettingChangedEvent.Raise();
}

void Settings::ToggleMuteAudio(const void* requester, bool requestedMuteState) {
    const bool wasMuted = MuteAudio();
    if (!requestedMuteState) {
        if (std::erase(_muteAudioStack, requester) == 0)
            Log::Error("Cannot remove a mute when the requester isn't in the stack:{}", requester);
    } else if (std::ranges::find(_muteAudioStack, requester) != _muteAudioStack.end()) {
        Log::Error("Please don't request a mute twice with the same requester:{}", requester);
    } else {
        _muteAudioStack.push_back(requester);
    }
    if (MuteAudio() != wasMuted) SettingChangedEvent.Raise();
}

void Settings::SwitchLanguage(const Culture& toCulture) {
    Localization::SetCurrentCulture(toCulture);
    _cultureIdentifier = toCulture.Identifier();
    SettingChangedEvent.Raise();
}

bool Settings::SwitchLanguage(std::string_view cultureIdentifier) {
    for (const Culture& culture : Localization::AvailableCultures()) {
        if (culture.Identifier() != cultureIdentifier) continue;
        SwitchLanguage(culture);
        return true;
    }
    return false;
}

} // namespace Mevo
