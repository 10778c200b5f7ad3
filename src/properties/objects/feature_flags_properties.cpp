/*
 * Filters building materials by name, whether they come as a set of currencies, a single currency
 * or a list of names; one shared test decides for all three.
 */
#include "properties/objects/feature_flags_properties.h"

#include <algorithm>

namespace Mevo {

Currencies FeatureFlagsProperties::RemoveDisabledBuildingMaterials(const Currencies& currencies) const {
    return currencies.Filter([this](const std::string& name, std::int64_t) { return !IsDisabled(name); });
}

Currency FeatureFlagsProperties::RemoveDisabledBuildingMaterials(const Currency& currency) const {
    // A disabled material gives an empty currency, so the caller still gets a value to work with.
    return IsDisabled(currency.Name()) ? Currency::Empty(currency) : currency;
}

void FeatureFlagsProperties::RemoveDisabledBuildingMaterials(std::vector<std::string>& currencyNames) const {
    std::erase_if(currencyNames, [this](const std::string& name) { return IsDisabled(name); });
}

bool FeatureFlagsProperties::IsDisabled(const std::string& currencyName) const {
    // Names must match exactly, including case.
    return std::ranges::find(_disabledBuildingMaterials, currencyName) != _disabledBuildingMaterials.end();
}

} // namespace Mevo
