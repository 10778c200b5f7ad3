#include "properties/files/combined_properties_dictionary.h"

namespace Mevo {

CombinedPropertiesDictionary::CombinedPropertiesDictionary(std::string_view fileName, int version,
                                                           PropertyMap overriddenProperties)
    : PropertiesFile(fileName, version), _overriddenProperties(std::move(overriddenProperties)) {
    for (const std::string& key : Data().Keys()) {
        if (key.starts_with(NotOverridableTag)) {
            std::string plainKey = key.substr(NotOverridableTag.size());
            RenameKey(key, plainKey);
            _notOverridableKeys.insert(std::move(plainKey));
        }
    }
}

bool CombinedPropertiesDictionary::HasOverridenFullKey(std::string_view fullKey) const {
    return HasFullKey(fullKey) && _overriddenProperties.HasFullKey(fullKey) && !_notOverridableKeys.contains(fullKey);
}

const std::string* CombinedPropertiesDictionary::TryGetValue(std::string_view fullKey) const {
    return HasOverridenFullKey(fullKey) ? _overriddenProperties.TryGetValue(fullKey)
                                        : PropertiesFile::TryGetValue(fullKey);
}

} // namespace Mevo
