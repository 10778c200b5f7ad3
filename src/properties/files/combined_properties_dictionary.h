// The shipped balance with the servers' overrides laid over it. Overrides change values; they never add keys.
#pragma once

#include "properties/files/properties_file.h"

#include <functional>
#include <set>

namespace Mevo {

class CombinedPropertiesDictionary : public PropertiesFile {
public:
    /// Written before a key of the resource, this keeps overrides away from it.
    static constexpr std::string_view NotOverridableTag = "[NotOverridable]";

    CombinedPropertiesDictionary(std::string_view fileName, int version, PropertyMap overriddenProperties);

    bool HasOverridenFullKey(std::string_view fullKey) const;

    using PropertiesFile::TryGetValue;
    const std::string* TryGetValue(std::string_view fullKey) const override;

private:
    PropertiesDictionary _overriddenProperties;
    std::set<std::string, std::less<>> _notOverridableKeys;
};

} // namespace Mevo
