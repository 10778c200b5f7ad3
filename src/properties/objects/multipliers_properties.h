// The factors by which the cash prices of each kind of building are scaled.
#pragma once

#include "properties/base_properties.h"

namespace Mevo {

// Reads five factors once, while the object is constructed, and serves them through plain getters.
// Properties passes this object to each building that it builds, so the factors have to be read
// before the first building. An override in this section concerns all buildings: Properties then
// builds them for that balance alone and borrows none from the shared set.
class MultipliersProperties : public BaseProperties {
public:
    // The stored text says "ConstructionCost" where the constant says only "Cost". The text is
    // what the balance is searched for, so it cannot follow a renaming of the constant.
    static constexpr std::string_view ResidentialBuildingCostMultiplierKey =
        "residentialBuildingConstructionCostMultiplier";
    static constexpr std::string_view CommercialBuildingCostMultiplierKey =
        "commercialBuildingConstructionCostMultiplier";
    static constexpr std::string_view CommunityBuildingCostMultiplierKey =
        "communityBuildingConstructionCostMultiplier";
    static constexpr std::string_view DecorationBuildingCostMultiplierKey =
        "decorationBuildingConstructionCostMultiplier";
    // A factor of its own for boosts; changing the construction factor of commercial buildings
    // leaves it as it is.
    static constexpr std::string_view CommercialBuildingBoostCostMultiplierKey =
        "commercialBuildingBoostCostMultiplier";

    using BaseProperties::BaseProperties;

    float ResidentialBuildingCostMultiplier() const { return _residentialBuildingCostMultiplier; }
    float CommercialBuildingCostMultiplier() const { return _commercialBuildingCostMultiplier; }
    float CommunityBuildingCostMultiplier() const { return _communityBuildingCostMultiplier; }
    float DecorationBuildingCostMultiplier() const { return _decorationBuildingCostMultiplier; }
    float CommercialBuildingBoostCostMultiplier() const { return _commercialBuildingBoostCostMultiplier; }

private:
    // The default 1 is neutral in a multiplication: a price of 200 stays 200, while a factor of
    // 0.5 would make it 100.
    float _residentialBuildingCostMultiplier = GetProperty<float>(ResidentialBuildingCostMultiplierKey, 1);
    float _commercialBuildingCostMultiplier = GetProperty<float>(CommercialBuildingCostMultiplierKey, 1);
    float _communityBuildingCostMultiplier = GetProperty<float>(CommunityBuildingCostMultiplierKey, 1);
    float _decorationBuildingCostMultiplier = GetProperty<float>(DecorationBuildingCostMultiplierKey, 1);
    float _commercialBuildingBoostCostMultiplier = GetProperty<float>(CommercialBuildingBoostCostMultiplierKey, 1);
};

} // namespace Mevo
