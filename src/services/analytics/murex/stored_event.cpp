/*
 * Turns events and user properties into save-file dictionaries, and stored events into the
 * protobuf message that is posted. Each value is wrapped in a small object whose key names its
 * type, which is how the encoder later picks the matching wire field. Making an event copies the
 * three property dictionaries into it, so later changes do not reach events already queued.
 * EncodeBatch then works from the stored form alone, whether the event was just logged or came
 * from the file.
 */
#include "services/analytics/murex/stored_event.h"

#include "core/text/utf8.h"
#include "persistence/format/copied_texts.h"

#include <VHAnalyticsEvent.pb.h>

#include <random>

namespace Mevo::MurexAnalyticsPackage {

namespace {

using SaveGame::SaveObject;
using WireEvent = VHAnalyticsContainer::VHAnalyticsEvent;

constexpr std::string_view EventNameKey = "EventName";
constexpr std::string_view EventTimestampKey = "EventTimestamp";
constexpr std::string_view EventParamsKey = "EventParams";

// A stored value sits under one of these keys, as in {"IntValue": 5}, so its type survives saving
// and loading.
constexpr std::string_view IntValueKey = "IntValue";
constexpr std::string_view DoubleValueKey = "DoubleValue";
constexpr std::string_view BoolValueKey = "BoolValue";
constexpr std::string_view StringValueKey = "StringValue";

// The same keys are used in the property store and in each event, and they are part of the file
// format.
std::string_view KeyOf(MurexUserPropertyType type) {
    switch (type) {
    case MurexUserPropertyType::User: return "UserProperties";
    case MurexUserPropertyType::Device: return "DeviceProperties";
    case MurexUserPropertyType::App: return "AppProperties";
    }
    // Reached only by a number cast to the enum that names none of its values.
    throw std::out_of_range("userPropertyType");
}

// The map is passed by value but shares its data with the caller's, so the entry appears there
// too.
void SetUnlessEmpty(SaveObject map, const std::string& key, const AnalyticsValue& value) {
    SaveObject stored;
    // Stored as 64 bits, so both integer types are read back in the same way.
    if (const auto* number = std::get_if<int>(&value)) stored.Set(IntValueKey, std::int64_t{*number});
    if (const auto* number = std::get_if<std::int64_t>(&value)) stored.Set(IntValueKey, *number);
    if (const auto* number = std::get_if<double>(&value)) stored.Set(DoubleValueKey, *number);
    if (const auto* flag = std::get_if<bool>(&value)) stored.Set(BoolValueKey, *flag);
    if (const auto* text = std::get_if<std::string>(&value); text && !text->empty()) stored.Set(StringValueKey, *text);
    // An absent value or an empty text has stored nothing, so the map keeps whatever it had under
    // the key.
    if (stored.Count() > 0) map.Set(key, stored);
}

void AddParams(google::protobuf::RepeatedPtrField<WireEvent::VHAnalyticsParam>& params, const SaveObject& event,
               std::string_view mapKey) {
    SaveObject map;
    // If the event lacks this map, the local one stays empty and no parameters are added.
    event.TryGet(mapKey, map);
    for (const auto& entry : *map.Data()) {
        SaveObject value;
        map.TryGet(entry.first, value);
        WireEvent::VHAnalyticsParam& param = *params.Add();
        // Protobuf text fields are meant to hold valid UTF-8, while a stored key may hold other
        // bytes.
        param.set_key(Utf8::Sanitize(entry.first));
        if (std::int64_t number = 0; value.TryGet(IntValueKey, number)) param.set_int_value(number);
        if (double number = 0; value.TryGet(DoubleValueKey, number)) param.set_double_value(number);
        if (bool flag = false; value.TryGet(BoolValueKey, flag)) param.set_bool_value(flag);
        if (std::string text; value.TryGet(StringValueKey, text)) param.set_string_value(Utf8::Sanitize(text));
    }
}

} // namespace

// Finds the object under the key, or adds an empty one. Either way the result shares its data with
// the parent, so writing to it changes the parent's content.
SaveObject ObjectAt(SaveObject parent, std::string_view key) {
    SaveObject object;
    if (!parent.TryGet(key, object)) parent.Set(key, object);
    return object;
}

void UserProperties::ChargeCopies(const SaveObject& storage, std::size_t copies) {
    std::size_t bytes = 0;
    for (const auto type : {MurexUserPropertyType::User, MurexUserPropertyType::Device, MurexUserPropertyType::App}) {
        SaveObject map;
        if (!storage.TryGet(KeyOf(type), map)) continue;
        // Counts the entry itself and its key's text, but not the value, since copies share the
        // values. A key of 10 bytes with 5,000 copies costs 5,000 times the entry's size plus 10.
        for (const auto& entry : *map.Data()) bytes += sizeof(entry) + entry.first.size();
    }
    CopiedTexts::ChargeBytes(bytes * copies);
}

void UserProperties::SetUserProperty(MurexUserPropertyType type, const std::string& key, const AnalyticsValue& value) {
    SetUnlessEmpty(GetDictionary(type), key, value);
}

void UserProperties::RemoveUserProperty(MurexUserPropertyType type, const std::string& key) {
    GetDictionary(type).Remove(key);
}

SaveObject UserProperties::GetPropertiesCopy(MurexUserPropertyType type) const {
    // Values are replaced, never changed, so the copies can share them.
    return SaveObject(std::make_shared<StoredDictionary>(*GetDictionary(type).Data()));
}

SaveObject UserProperties::GetDictionary(MurexUserPropertyType type) const {
    // Although const, this can add an empty dictionary to the storage when the type has none yet.
    return ObjectAt(_storage, KeyOf(type));
}

StoredEvent::StoredEvent(const std::string& eventName, const AnalyticsParameters& eventParams,
                         const UserProperties& properties) {
    _storage.Set(EventNameKey, eventName);
    // Holds a tenth of the ticks since the Unix epoch, rounded down by the integer division:
    // 12,345 ticks are stored as 1,234.
    _storage.Set(EventTimestampKey, (DateTime::UtcNow() - DateTime::UnixEpoch()).Ticks() / 10);
    const SaveObject params = ObjectAt(_storage, EventParamsKey);
    for (const auto& [name, value] : eventParams) SetUnlessEmpty(params, name, value);
    for (const auto type : {MurexUserPropertyType::User, MurexUserPropertyType::Device, MurexUserPropertyType::App})
        _storage.Set(KeyOf(type), properties.GetPropertiesCopy(type));
}

std::string StoredEvent::EventName() const {
    std::string name;
    // A stored event without a readable name is still sent, under this one.
    return _storage.TryGet(EventNameKey, name) ? name : "unknown";
}

std::int64_t StoredEvent::EventTimestamp() const {
    std::int64_t timestamp = 0;
    // Here -1 marks a missing time, since 0 would be the epoch itself.
    return _storage.TryGet(EventTimestampKey, timestamp) ? timestamp : -1;
}

std::string EncodeBatch(std::span<const StoredEvent> events, const std::string& tablePrefix) {
    std::random_device random;
    // Both ends are included, so the ids run from 0 to 2,147,483,646.
    std::uniform_int_distribution<int> eventIds(0, std::numeric_limits<int>::max() - 1);

    VHAnalyticsContainer container;
    container.set_table_prefix(tablePrefix);
    for (const StoredEvent& event : events) {
        const SaveObject stored = event.Serialize();
        WireEvent& wire = *container.add_vhanalyticsevents();
        wire.set_event_name(Utf8::Sanitize(event.EventName()));
        wire.set_event_timestamp(event.EventTimestamp());
        wire.set_sdk_version(PluginVersion);
        // Drawn while encoding and not kept in the stored event.
        wire.set_unique_event_id(eventIds(random));
        AddParams(*wire.mutable_event_params(), stored, EventParamsKey);
        AddParams(*wire.mutable_user_properties(), stored, KeyOf(MurexUserPropertyType::User));
        AddParams(*wire.mutable_device_properties(), stored, KeyOf(MurexUserPropertyType::Device));
        AddParams(*wire.mutable_app_properties(), stored, KeyOf(MurexUserPropertyType::App));
    }
    // The result is binary and may contain zero bytes, so it must be handled by its length and not
    // as C text.
    return container.SerializeAsString();
}

} // namespace Mevo::MurexAnalyticsPackage
