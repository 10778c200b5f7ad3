#include "properties/files/combined_properties_dictionary.h"

#include "core/text/strings.h"
#include "engine/log/log.h"

#include <fmt/format.h>

#include <algorithm>

namespace Mevo {

namespace {

constexpr std::string_view TypeKey = "type";

bool IsBuildingKind(std::string_view type) {
    return type == "residential" || type == "commercial" || type == "community" || type == "decorations";
}

/// The names in "a,b" or "[a,b]", trimmed.
std::vector<std::string_view> Names(std::string_view text) {
    if (const auto open = text.find('['), close = text.find(']'); open < close && close != std::string_view::npos)
        text = text.substr(open + 1, close - open - 1);
    std::vector<std::string_view> names;
    for (const std::string_view name : Strings::Split(text, ',', Strings::Empty::Drop)) {
        if (const std::string_view trimmed = Strings::Trim(name); !trimmed.empty()) names.push_back(trimmed);
    }
    return names;
}

} // namespace

CombinedPropertiesDictionary::CombinedPropertiesDictionary(std::string_view fileName, int version,
                                                           PropertyMap overriddenProperties)
    : PropertiesFile(fileName, version), _overriddenProperties(CheckedOverrides(std::move(overriddenProperties))) {}

std::set<std::string, std::less<>> CombinedPropertiesDictionary::ApplyMarks() {
    std::set<std::string, std::less<>> marked;
    for (const std::string& key : Data().Keys()) {
        if (key.starts_with(NotOverridableTag)) {
            std::string plainKey = key.substr(NotOverridableTag.size());
            RenameKey(key, plainKey);
            marked.insert(std::move(plainKey));
        }
    }
    return marked;
}

PropertyMap CombinedPropertiesDictionary::CheckedOverrides(PropertyMap overrides) const {
    overrides.RemoveIf([this](const std::string& fullKey, const std::string& value) {
        const std::string* shipped = PropertiesFile::TryGetValue(fullKey);
        if (!shipped || _notOverridableKeys.contains(fullKey)) return false; // never read anyway
        const std::string refusal = Refusal(fullKey, *shipped, value);
        if (refusal.empty()) return false;
        Log::Warning("Ignoring the override '{} = {}': {}; keeping '{}'.", fullKey, value.substr(0, 200), refusal,
                     *shipped);
        return true;
    });
    return overrides;
}

std::string CombinedPropertiesDictionary::Refusal(std::string_view fullKey, std::string_view shipped,
                                                  std::string_view value) const {
    const std::size_t dot = fullKey.find(BaseKeySeparator);
    const std::string_view baseKey = fullKey.substr(0, dot);
    if (dot != std::string_view::npos && fullKey.substr(dot + 1) == TypeKey) {
        const bool staysInFamily = value == shipped || (IsBuildingKind(shipped) && IsBuildingKind(value));
        return staysInFamily
                   ? ""
                   : fmt::format("an object of the kind '{}' cannot become one of the kind '{}'", shipped, value);
    }

    // A value names objects when each of its names is an object of the balance other than its own.
    const std::vector<std::string_view> named = Names(shipped);
    const bool namesObjects = !named.empty() && std::ranges::all_of(named, [&](std::string_view name) {
        return name != baseKey && HasBaseKey(name);
    });
    if (!namesObjects) return {};
    std::set<std::string_view> kinds;
    for (const std::string_view name : named) {
        const std::string* type = ShippedTypeOf(name);
        kinds.insert(type ? std::string_view(*type) : std::string_view());
    }
    const std::vector<std::string_view> names = Names(value);
    const auto isOfTheKind = [&](std::string_view name) {
        const std::string* type = ShippedTypeOf(name);
        return HasBaseKey(name) && kinds.contains(type ? std::string_view(*type) : std::string_view());
    };
    if (!names.empty() && std::ranges::all_of(names, isOfTheKind)) return {};
    const std::string_view kind = *kinds.begin();
    return kind.empty() ? std::string("it does not name objects of the balance")
                        : fmt::format("it does not name objects of the kind '{}'", kind);
}

const std::string* CombinedPropertiesDictionary::ShippedTypeOf(std::string_view baseKey) const {
    return PropertiesFile::TryGetValue(CombineKeys(baseKey, TypeKey));
}

bool CombinedPropertiesDictionary::HasOverridenFullKey(std::string_view fullKey) const {
    return HasFullKey(fullKey) && _overriddenProperties.HasFullKey(fullKey) && !_notOverridableKeys.contains(fullKey);
}

const std::string* CombinedPropertiesDictionary::TryGetValue(std::string_view fullKey) const {
    return HasOverridenFullKey(fullKey) ? _overriddenProperties.TryGetValue(fullKey)
                                        : PropertiesFile::TryGetValue(fullKey);
}

const std::string* CombinedPropertiesDictionary::TryGetShippedValue(std::string_view fullKey) const {
    return PropertiesFile::TryGetValue(fullKey);
}

} // namespace Mevo
