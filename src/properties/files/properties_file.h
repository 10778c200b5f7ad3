// One version of the shipped balance, read from its text resource.
#pragma once

#include "properties/files/properties_dictionary.h"

#include <optional>

namespace Mevo {

class PropertiesFile : public PropertiesDictionary {
public:
    PropertiesFile(std::string_view fileName, int version);

    /// "<assetName>.v<version>.properties"
    static std::string ResourceName(std::string_view assetName, int version);
    /// The resource ResourceName(); a missing one logs an error and reads as empty.
    static std::string LoadFromAsset(std::string_view assetName, int version);

    /// Players cannot bring a balance of their own: no loose file is ever read.
    static std::optional<std::string> LoadFromFile(std::string_view /*fileName*/) { return std::nullopt; }
    bool IsExternal() const { return false; }

protected:
    explicit PropertiesFile(PropertyMap data) : PropertiesDictionary(std::move(data)) {}
    /// Shares the other's values.
    PropertiesFile(const PropertiesFile& other) = default;
};

/// Where a loose balance file would be looked for. The game is granted no downloads folder, so there is none.
namespace ExternalPropertiesReader {

inline std::optional<std::string> ReadExternalObjectProperties(std::string_view fileName) {
    return PropertiesFile::LoadFromFile(fileName);
}

inline std::optional<std::string> GetDownloadsFolderPath() {
    return std::nullopt;
}

/// Throws std::runtime_error, for want of that folder.
[[noreturn]] std::string GetExternalObjectPropertiesPath(std::string_view fileName);

} // namespace ExternalPropertiesReader
} // namespace Mevo
