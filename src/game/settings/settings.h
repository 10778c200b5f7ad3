// The player's choices that outlive any one city, and the silence that others may ask for.
#pragma once

#include "engine/events/event.h"
#include "persistence/storage/storage_dictionary.h"

#include <string>
#include <string_view>
#include <vector>

namespace Mevo {

inline namespace Translation {
class Culture;
}

/// Constructing it sets the current culture. Every toggle raises its events, also when nothing changes.
class Settings final : public ICanSerialize {
public:
    explicit Settings(StorageDictionary storage = {});
    StorageDictionary Serialize() override;

    bool MusicOn() const { return _musicOn; }
    bool SFXOn() const { return _sfxOn; }
    bool NotificationsOn() const { return _notificationsOn; }
    /// Whether anyone asks for silence. Never saved.
    bool MuteAudio() const { return !_muteAudioStack.empty(); }
    const std::string& CultureIdentifier() const { return _cultureIdentifier; }

    void ToggleMusic(bool on);
    void ToggleSFX(bool on);
    void ToggleNotifications(bool on);
    void ToggleMuteAudio(const void* requester, bool requestedMuteState);

    void SwitchLanguage(const Culture& toCulture);
    /// False, and nothing changes, when no available culture has that identifier.
    bool SwitchLanguage(std::string_view cultureIdentifier);

    Event<> SettingChangedEvent;
    Event<> NotificationsOnChangedEvent;

private:
    struct Saved;

    StorageDictionary _storage;
    bool _musicOn = true;
    bool _sfxOn = true;
    bool _notificationsOn = true;
    std::string _cultureIdentifier;
    std::vector<const void*> _muteAudioStack;
};

} // namespace Mevo
