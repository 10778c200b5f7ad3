/*
 * Restores the player's choices, applies the stored language and announces changes through events.
 * The switches and the culture are saved, while requests for silence live only in memory. The
 * culture goes through SwitchLanguage both at start and later, which keeps the current culture and
 * the saved identifier in step.
 */
#include "game/settings/settings.h"

#include "engine/log/log.h"
#include "localization/localization.h"
#include "persistence/storage/stored_field.h"

#include <algorithm>

namespace Mevo {

namespace {

/// Names that earlier versions stored for a culture that is now called otherwise.
constexpr std::pair<std::string_view, std::string_view> RenamedCultures[] = {{"Português", "Português (Brasil)"}};

// A stored "Português" becomes "Português (Brasil)"; a name that is not in the table comes back
// unchanged.
std::string_view CurrentName(std::string_view stored) {
    for (const auto& [before, now] : RenamedCultures)
        if (stored == before) return now;
    return stored;
}

} // namespace

struct Settings::Saved {
    // Read apart from the others, since a culture that the game no longer has gives way to the system's.
    static constexpr auto Culture =
        Field<Settings>(StoredField<std::string>{"CultureIdentifier"},
                        [](const Settings& settings) { return settings._cultureIdentifier; });
    // Culture is in the list so that it is written with the rest, but it has a getter alone, so
    // the constructor reads and applies it itself.
    static constexpr FieldList Fields{Field(&Settings::_musicOn, "MusicOn", true),
                                      Field(&Settings::_sfxOn, "SFXOn", true),
                                      Field(&Settings::_notificationsOn, "NotificationsOn", true), Culture};
};

Settings::Settings(StorageDictionary storage) : _storage(storage) {
    Saved::Fields.Restore(storage, *this);
    // Switching also stores the identifier found, so a renamed or replaced culture is saved under
    // its current name next time.
    if (!SwitchLanguage(CurrentName(Saved::Culture.Read(storage))))
        SwitchLanguage(Localization::GetSystemDefaultCulture());
}

StorageDictionary Settings::Serialize() {
    Saved::Fields.Write(_storage, *this);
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

// Silence lasts as long as at least one requester holds it. If A and B ask for it and A lets go,
// the audio stays muted until B does too. The event is raised for A's request and B's release, not
// for the two steps between.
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

// The culture is set before the event, so listeners that fetch texts again get the new language.
void Settings::SwitchLanguage(const Culture& toCulture) {
    Localization::SetCurrentCulture(toCulture);
    _cultureIdentifier = toCulture.Identifier();
    SettingChangedEvent.Raise();
}

// The identifier must match exactly; the first culture that does is handed to the other overload.
bool Settings::SwitchLanguage(std::string_view cultureIdentifier) {
    for (const Culture& culture : Localization::AvailableCultures()) {
        if (culture.Identifier() != cultureIdentifier) continue;
        SwitchLanguage(culture);
        return true;
    }
    return false;
}

} // namespace Mevo
