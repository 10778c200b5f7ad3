/*
 * Keeps the preferences as one JSON object in memory, in a Store reached through States, and
 * mirrors it to a file in the data folder. Reads go to memory alone; a change updates memory first
 * and then rewrites the whole file. A failed write is logged and not thrown, so the new value
 * still holds for this run.
 */
#include "engine/files/preferences.h"

#include "engine/engine_setup.h"
#include "engine/files/file_system.h"
#include "engine/handed.h"
#include "engine/log/log.h"
#include "engine/states.h"

#include <nlohmann/json.hpp>

namespace Mevo::Preferences {

namespace {

using Value = nlohmann::json;

struct Store {
    Store() {
        const auto text = Handed<const EngineSetup>::Get().files->TryRead(path);
        if (!text) return;
        // With exceptions turned off, broken text parses to a discarded value, which is no object
        // and so ends in the warning below.
        Value stored = Value::parse(*text, nullptr, false);
        if (stored.is_object())
            values = std::move(stored);
        else
            Log::Warning("[Preferences] {} cannot be read; starting afresh.", path.string());
    }

    void Write() const {
        try {
            // Invalid UTF-8 is replaced, since dump would otherwise throw a JSON error that the
            // handler below does not catch.
            Handed<const EngineSetup>::Get().files->WriteAtomically(
                path, values.dump(1, ' ', false, Value::error_handler_t::replace));
        } catch (const std::system_error& error) {
            Log::Warning("[Preferences] Could not be saved: {}", error.what());
        }
    }

    // Set before the constructor's body runs, which already reads from it.
    std::filesystem::path path = Handed<const EngineSetup>::Get().dataFolder / "preferences.json";
    Value values = Value::object();
};

const Value& Find(std::string_view key) {
    // A shared null, of no kind that the getters accept, so a missing key gives their default.
    static const Value absent;
    const Value& values = Handed<States>::Get().State<Store>().values;
    const auto found = values.find(key);
    return found == values.end() ? absent : *found;
}

void Set(std::string_view key, Value value) {
    // JSON compares 1 and 1.0 as equal, so the kind is checked too: otherwise SetFloat of 1 over a
    // stored integer 1 would be skipped, and GetFloat would go on returning its default.
    if (const Value& old = Find(key); old == value && old.is_number_float() == value.is_number_float()) return;
    auto& store = Handed<States>::Get().State<Store>();
    store.values[std::string(key)] = std::move(value);
    store.Write();
}

} // namespace

int GetInt(std::string_view key, int defaultValue) {
    const Value& value = Find(key);
    return value.is_number_integer() ? value.get<int>() : defaultValue;
}

float GetFloat(std::string_view key, float defaultValue) {
    const Value& value = Find(key);
    return value.is_number_float() ? value.get<float>() : defaultValue;
}

std::string GetString(std::string_view key, std::string_view defaultValue) {
    const Value& value = Find(key);
    return value.is_string() ? value.get<std::string>() : std::string(defaultValue);
}

void SetInt(std::string_view key, int value) {
    Set(key, value);
}

void SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void SetString(std::string_view key, std::string_view value) {
    Set(key, value);
}

bool HasKey(std::string_view key) {
    return Handed<States>::Get().State<Store>().values.contains(key);
}

void DeleteKey(std::string_view key) {
    auto& store = Handed<States>::Get().State<Store>();
    if (store.values.erase(key) > 0) store.Write();
}

void DeleteAll() {
    auto& store = Handed<States>::Get().State<Store>();
    // Clearing a JSON object leaves an empty object, so later lookups and insertions still work.
    store.values.clear();
    store.Write();
}

} // namespace Mevo::Preferences
