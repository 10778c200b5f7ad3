// Reads values out of a JSON tree by dotted paths with optional indexes, such as "rules.games[2].name".
#pragma once

#include "core/json/json_value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Mevo::Json {

// A missing or unreadable value gives the default. An index outside its array throws std::out_of_range, and treating
// anything else as an array throws TypeError. Copies and the helpers from GetObject share one tree.
class JsonHelper {
public:
    // Malformed text gives a helper that finds nothing.
    explicit JsonHelper(std::string_view text);
    static JsonHelper FromValue(Value root);

    std::optional<JsonHelper> GetObject(std::string_view key) const;
    const Array* GetArrayAsList(std::string_view key) const;
    int GetArrayCount(std::string_view key) const;
    std::optional<std::vector<int>> GetIntArray(std::string_view key) const; // unreadable elements give 0

    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    int GetInt(std::string_view key, int defaultValue) const;
    std::uint32_t GetUInt(std::string_view key, std::uint32_t defaultValue) const;
    double GetDouble(std::string_view key, double defaultValue) const; // reads strings in the device's culture
    bool GetBool(std::string_view key, bool defaultValue) const;

private:
    explicit JsonHelper(std::shared_ptr<const Value> root) : _jsonObj(std::move(root)) {}

    const Value& LocateProperty(std::string_view path) const;

    std::shared_ptr<const Value> _jsonObj;
};

} // namespace Mevo::Json
