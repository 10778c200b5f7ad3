// The analytics library's events and properties. They are kept in the form in which they are saved, and whatever a
// damaged file holds in another form reads as absent.
#pragma once

#include "persistence/save_game/save_object.h"
#include "services/analytics/murex/murex_analytics.h"

#include <span>

namespace Mevo::MurexAnalyticsPackage {

inline constexpr const char* PluginVersion = "1.0.4";

/// The object under a key; an empty one is put there first when there is none.
SaveGame::SaveObject ObjectAt(SaveGame::SaveObject parent, std::string_view key);

/// The user, device and app properties that every event carries.
class UserProperties {
public:
    explicit UserProperties(SaveGame::SaveObject storage) : _storage(storage) {}

    /// Charges the load's budget for copied texts with what the stored maps take in each of `copies` events: every
    /// event keeps its own copy of them.
    static void ChargeCopies(const SaveGame::SaveObject& storage, std::size_t copies);

    void SetUserProperty(MurexUserPropertyType type, const std::string& key, const AnalyticsValue& value);
    void RemoveUserProperty(MurexUserPropertyType type, const std::string& key);
    SaveGame::SaveObject GetPropertiesCopy(MurexUserPropertyType type) const;
    /// The live map. Throws std::out_of_range for an unknown type.
    SaveGame::SaveObject GetDictionary(MurexUserPropertyType type) const;

private:
    SaveGame::SaveObject _storage;
};

class StoredEvent {
public:
    /// Stamped with the time and with the properties as they are now. Empty parameters are left out.
    StoredEvent(const std::string& eventName, const AnalyticsParameters& eventParams, const UserProperties& properties);
    explicit StoredEvent(SaveGame::SaveObject storage) : _storage(storage) {}

    SaveGame::SaveObject Serialize() const { return _storage; }

    std::string EventName() const;
    /// Microseconds since 1970.
    std::int64_t EventTimestamp() const;

private:
    SaveGame::SaveObject _storage;
};

/// The bytes of one VHAnalyticsContainer.
std::string EncodeBatch(std::span<const StoredEvent> events, const std::string& tablePrefix);

} // namespace Mevo::MurexAnalyticsPackage
