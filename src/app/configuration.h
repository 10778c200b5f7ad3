// The settings of an installation: content/config.json, with the player's own file laid over it.
#pragma once

#include "platform/service_settings.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace Mevo {

class Configuration {
public:
    /// No settings file is larger than this.
    static constexpr std::uintmax_t MaximumBytes = 1 << 20;

    /// Lays a JSON object of texts, from a regular file of at most MaximumBytes, over what is there. Throws
    /// std::runtime_error with one line for the user.
    void Overlay(const std::filesystem::path& file);

    void Set(std::string key, std::string value) { _values[std::move(key)] = std::move(value); }
    /// Empty when unset.
    std::string Get(std::string_view key) const;
    /// Throws std::runtime_error, with one line for the user, for an address that may not be talked to.
    ServiceSettings Services() const;

private:
    std::map<std::string, std::string, std::less<>> _values;
};

} // namespace Mevo
