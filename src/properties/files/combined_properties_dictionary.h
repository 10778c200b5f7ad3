// The shipped balance with the servers' overrides laid over it. Overrides change values; they never add keys.
#pragma once

#include "properties/files/properties_file.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace Mevo {

/// An override that names objects must name objects of the kind that the shipped value names, and one of an object's
/// kind must keep it within its family; others are dropped here with a warning, so that no later lookup meets them.
/// Numbers must be finite, may not be negative where the balance never is, nor name a level past the last, nor be
/// more than a hundred times the largest value that the balance gives the property on any object.
/// Values that do not read as their property's type are caught where they are read (BaseProperties).
///
/// The shipped balance is read once for an engine while its text stays the same; every dictionary shares its values.
class CombinedPropertiesDictionary : public PropertiesFile {
public:
    /// Written before a key of the resource, this keeps overrides away from it.
    static constexpr std::string_view NotOverridableTag = "[NotOverridable]";

    CombinedPropertiesDictionary(std::string_view fileName, int version, PropertyMap overriddenProperties);

    bool HasOverridenFullKey(std::string_view fullKey) const;
    /// Whether an override that stands changes any value of the object.
    bool HasOverriddenBaseKey(std::string_view baseKey) const;
    /// Whether an override that stands changes this property of any object.
    bool HasOverriddenProperty(std::string_view key) const;

    using PropertiesFile::TryGetValue;
    const std::string* TryGetValue(std::string_view fullKey) const override;
    const std::string* TryGetShippedValue(std::string_view fullKey) const override;

private:
    /// What the shipped balance gives one property name ("maxTenants") over all its objects.
    struct NumberRange {
        double largest = 0;
        bool hasNegative = false;
    };
    using NumberRanges = std::map<std::string, NumberRange, std::less<>>;
    /// The shipped balance of one version, with no overrides.
    struct Shipped;

    /// Reads the shipped values and takes the marks off their keys.
    explicit CombinedPropertiesDictionary(std::string_view text);
    CombinedPropertiesDictionary(Shipped& shipped, PropertyMap overriddenProperties);
    static Shipped& ShippedBalance(std::string_view fileName, int version);

    std::set<std::string, std::less<>> ApplyMarks();
    NumberRanges ShippedRanges() const;
    std::string RangeRefusal(std::string_view fullKey, std::string_view value, const NumberRanges& ranges) const;
    PropertyMap CheckedOverrides(PropertyMap overrides, Shipped& shipped) const;
    /// Why the override cannot stand, or empty.
    std::string Refusal(std::string_view fullKey, std::string_view shipped, std::string_view value) const;
    const std::string* ShippedTypeOf(std::string_view baseKey) const;

    std::set<std::string, std::less<>> _notOverridableKeys;
    PropertiesDictionary _overriddenProperties;
};

} // namespace Mevo
