// The balance of building materials, the extra currencies that completing a building may take.
#pragma once

#include "properties/base_properties.h"
#include "properties/scale_price.h"

namespace Mevo {

/// One material. The registry builds none, so looking one up there finds nothing.
class BaseCurrencyProperties : public BaseProperties {
public:
    static constexpr std::string_view SellCashKey = "sellCash";
    static constexpr std::string_view CostGoldKey = "costGold";
    static constexpr std::string_view StringReferenceKey = "stringReference";
    static constexpr std::string_view BuildingNamesKey = "buildingNames";

    using BaseProperties::BaseProperties;

    const std::string& StringReference() const { return _stringReference; }
    const std::vector<std::string>& BuildingNames() const { return _buildingNames; }
    const Currency& SellCash() const { return _sellCash; }
    const std::string& CurrencyName() const { return BaseKey(); }
    // The material's base key doubles as its currency name, so an amount made here counts in this
    // material and in no other.
    Currency CreateCurrency(std::int64_t amount) const { return {BaseKey(), amount}; }

    const Currency& PurchaseCost() const { return _purchaseCost; }
    float PurchaseCostMultiplier() const { return _purchaseCostMultiplier; }
    // Scales from the base price and not from the current one, so calls do not pile up: 2 followed
    // by 3 gives three times the base price, not six.
    void SetPurchaseCostMultiplier(float multiplier) {
        _purchaseCostMultiplier = multiplier;
        _purchaseCost = ScalePrice(_basePurchaseCost, multiplier);
    }

    float SellCashMultiplier() const { return _sellCashMultiplier; }
    // Only stores the factor; SellCash() keeps returning the amount read from the balance.
    void SetSellCashMultiplier(float multiplier) { _sellCashMultiplier = multiplier; }

private:
    // A material with base key "wood" and no reference of its own gets "BELK_wood".
    std::string _stringReference = GetProperty<std::string>(StringReferenceKey, "BELK_" + BaseKey());
    std::vector<std::string> _buildingNames = GetProperty<std::vector<std::string>>(BuildingNamesKey, {});
    Currency _sellCash{CurrencyType::Cash, GetProperty<std::int64_t>(SellCashKey, 0)};
    // Kept unscaled as the source for later multipliers. It must stay declared above
    // _purchaseCost, because fields are initialised in the order of their declaration.
    Currency _basePurchaseCost{CurrencyType::Gold, GetProperty<std::int64_t>(CostGoldKey, 1)};
    float _purchaseCostMultiplier = 1;
    // Starts equal to the base price, since the multiplier declared just above it is 1 at this
    // point.
    Currency _purchaseCost = _basePurchaseCost * _purchaseCostMultiplier;
    float _sellCashMultiplier = 0;
};

/// The storage and materials of one level of a building.
class BuildingLevelProperties : public BaseProperties {
public:
    static constexpr std::string_view StorageKey = "storage";
    static constexpr std::string_view BuildingMaterialsKey = "buildingMaterials";

    using BaseProperties::BaseProperties;

    std::int64_t MaxCapacity() const { return _maxCapacity; }
    const Currencies& BuildingMaterials() const { return _buildingMaterials; }

private:
    // A level without a storage entry has a capacity of 0.
    std::int64_t _maxCapacity = GetProperty<std::int64_t>(StorageKey, 0);
    Currencies _buildingMaterials = GetCurrencies(BuildingMaterialsKey);
};

} // namespace Mevo
