// The balance of one kind of building. Every per-level list holds at least MaxLevel + 1 entries: entry 0 belongs to the
// construction, entry n to the upgrade that reaches level n.
#pragma once

#include "properties/base_properties.h"
#include "values/element_type.h"
#include "values/grid.h"

namespace Mevo {

class MultipliersProperties;

// Everything is read once, by the field initialisers during construction. Afterwards only the cost
// multiplier and the prices derived from it can change.
class BuildingProperties : public BaseProperties {
public:
    static constexpr std::string_view SizeUKey = "sizeU";
    static constexpr std::string_view SizeVKey = "sizeV";
    // Counts upgrades and not levels: a value of 3 means four entries per list, one for the
    // construction and three for the upgrades.
    static constexpr std::string_view MaxLevelKey = "maxUpgrades";
    static constexpr std::string_view ConstructionSecondsKey = "constructionTime";
    static constexpr std::string_view CheckForRoadKey = "checkForRoad";
    static constexpr std::string_view SurfaceKey = "surface";
    static constexpr std::string_view ConstructionCostCashKey = "constructionCash";
    static constexpr std::string_view ConstructionCostGoldKey = "constructionGold";
    static constexpr std::string_view ConstructionXPKey = "constructionXP";
    static constexpr std::string_view SpeedupXPKey = "speedupXP";
    static constexpr std::string_view UnlockLevelKey = "unlockLevel";
    static constexpr std::string_view StringReferenceKey = "stringReference";
    static constexpr std::string_view MaxFacilitiesKey = "maxFacilities";
    static constexpr std::string_view MoveableKey = "moveable";
    static constexpr std::string_view SpriteReferenceKey = "spriteReference";
    static constexpr std::string_view DemolishSecondsKey = "demolishTime";
    static constexpr std::string_view BuildingMaterialsKey = "buildingMaterials";

    using BaseProperties::BaseProperties;

    GridSize BuildingSize() const { return _buildingSize; }
    /// The number of upgrades.
    int MaxLevel() const { return _maxLevel; }
    const std::vector<float>& ConstructionUpgradeTimeSeconds() const { return _constructionUpgradeTimeSeconds; }
    std::int64_t UnlockLevel() const { return _unlockLevel; }
    /// The translation key of the building's name.
    const std::string& StringReference() const { return _stringReference; }
    /// How many can be bought for cash. Any more cost gold, unless the gold price is 0.
    int MaxFacilities() const { return _maxFacilities; }
    bool Moveable() const { return _moveable; }
    const std::string& SpriteReference() const { return _spriteReference; }
    float DemolishTimeSeconds() const { return _demolishTimeSeconds; }
    bool CheckForRoad() const { return _checkForRoad; }
    ElementType SurfaceType() const { return _surfaceType; }
    /// The cash prices before the multiplier.
    const std::vector<Currency>& BaseConstructionUpgradeCost() const { return _baseConstructionUpgradeCost; }
    // Taken straight from the balance or from the unlock level; the cost multiplier does not touch
    // it.
    const Currency& ConstructionGoldCost() const { return _constructionGoldCost; }
    // The cash prices after the multiplier. Setting another multiplier assigns a new list, so
    // references to single entries should not be kept across that call.
    const std::vector<Currency>& ConstructionUpgradeCost() const { return _constructionUpgradeCost; }
    const Currencies& BuildingMaterials() const { return _buildingMaterials; }
    const std::vector<Currency>& ConstructionXP() const { return _constructionXP; }
    const std::vector<Currency>& SpeedupXP() const { return _speedupXP; }
    const std::string& BuildingName() const { return BaseKey(); }
    // Entry 0 is the price of the construction itself. front() needs a list that is not empty,
    // which holds because LevelCount() is at least 1.
    const Currency& ConstructionCost() const { return _constructionUpgradeCost.front(); }
    float ConstructionTimeSeconds() const { return _constructionUpgradeTimeSeconds.front(); }

    float ConstructionCostMultiplier() const { return _constructionCostMultiplier; }
    // Recomputes every cash price from the base prices; gold, materials and XP stay as they are.
    void SetConstructionCostMultiplier(float multiplier);

    // Gives one currency of the given type for each number, in the same order; an empty list stays
    // empty.
    static std::vector<Currency> LongListToCurrencyList(const std::vector<std::int64_t>& longList,
                                                        CurrencyType currencyType);
    // Takes the list by value and returns the scaled copy, so the argument of the caller does not
    // change.
    static std::vector<Currency> MultiplyCurrencyList(std::vector<Currency> currencyList, float factor);

protected:
    // One entry for the construction plus one per upgrade. It is meaningful only after _maxLevel
    // has been initialised, which matters to any field initialiser that calls it.
    std::size_t LevelCount() const { return static_cast<std::size_t>(_maxLevel) + 1; }

    /// A list of what the building yields at each level; 1 when the balance is silent.
    template <class T>
    std::vector<T> ReadYields(std::string_view key) const {
        // With 2 upgrades and no such key, the result is 1, 1, 1.
        return Padded(key, GetProperty<std::vector<T>>(key, {1}), LevelCount(), {1});
    }

private:
    int ReadMaxLevel() const;
    std::vector<float> ReadConstructionTimes() const;
    ElementType ReadSurface() const;
    std::vector<Currency> ReadAmounts(std::string_view key, CurrencyType type) const;
    std::vector<Currency> ReadCashPrices() const;
    Currency ReadGoldPrice() const;
    std::vector<Currency> ReadSpeedupXP() const;

    // A building without a size covers 2 by 2.
    GridSize _buildingSize{GetProperty<int>(SizeUKey, 2), GetProperty<int>(SizeVKey, 2)};
    // Must stay above the lists, whose initialisers take their length from it through
    // LevelCount().
    int _maxLevel = ReadMaxLevel();
    std::vector<float> _constructionUpgradeTimeSeconds = ReadConstructionTimes();
    // Must stay above _constructionGoldCost, whose default is worked out from this level.
    std::int64_t _unlockLevel = GetProperty<std::int64_t>(UnlockLevelKey, 1, Optional);
    // Without a reference of its own, the building's base key serves as the translation key.
    std::string _stringReference = GetProperty<std::string>(StringReferenceKey, BaseKey(), Optional);
    // By default none can be bought for cash, so the gold price applies from the first one on,
    // unless that price is 0.
    int _maxFacilities = GetProperty<int>(MaxFacilitiesKey, 0, Optional);
    bool _moveable = GetProperty<bool>(MoveableKey, true, Optional);
    std::string _spriteReference = GetProperty<std::string>(SpriteReferenceKey, "", Optional);
    // One minute unless the balance says otherwise.
    float _demolishTimeSeconds = GetProperty<float>(DemolishSecondsKey, 60, Optional);
    // Read as a number and not as a bool: 0 turns the check off, any other value turns it on.
    bool _checkForRoad = GetProperty<int>(CheckForRoadKey, 0, Optional) != 0;
    ElementType _surfaceType = ReadSurface();
    // Kept unscaled for as long as the object lives, because each new multiplier starts from it.
    // It must stay above _constructionUpgradeCost, which is computed from it.
    std::vector<Currency> _baseConstructionUpgradeCost = ReadCashPrices();
    Currency _constructionGoldCost = ReadGoldPrice();
    // Passes through the same scaling as later multipliers, with the factor 1 that
    // _constructionCostMultiplier also starts with.
    std::vector<Currency> _constructionUpgradeCost = MultiplyCurrencyList(_baseConstructionUpgradeCost, 1);
    Currencies _buildingMaterials = GetCurrencies(BuildingMaterialsKey, Optional);
    // Must stay above _speedupXP, which falls back to fractions of these amounts.
    std::vector<Currency> _constructionXP = ReadAmounts(ConstructionXPKey, CurrencyType::XP);
    std::vector<Currency> _speedupXP = ReadSpeedupXP();
    float _constructionCostMultiplier = 1;
};

// A building that houses tenants. Its cash prices are scaled with the residential multiplier
// during construction.
class ResidentialBuildingProperties : public BuildingProperties {
public:
    static constexpr std::string_view PopulationIncreaseKey = "maxTenants";

    ResidentialBuildingProperties(const PropertiesDictionary& propsDict, std::string_view key,
                                  const MultipliersProperties& multipliers);

    const std::vector<int>& PopulationIncrease() const { return _populationIncrease; }

private:
    // The base class is complete when this runs, so LevelCount() already has its final value.
    std::vector<int> _populationIncrease = ReadYields<int>(PopulationIncreaseKey);
};

// A building that yields cash and XP and has employees at each level. Its cash prices are scaled
// with the commercial multiplier.
class CommercialBuildingProperties : public BuildingProperties {
public:
    static constexpr std::string_view ProfitCashKey = "profitCash";
    static constexpr std::string_view ProfitXPKey = "profitXP";
    static constexpr std::string_view MaxEmployeesKey = "maxEmployees";
    static constexpr std::string_view ProfitTimeKey = "profitTime";

    CommercialBuildingProperties(const PropertiesDictionary& propsDict, std::string_view key,
                                 const MultipliersProperties& multipliers);

    // Each entry joins the cash and the XP of one level, with entry 0 for the building before any
    // upgrade.
    const std::vector<Currencies>& Profit() const { return _profit; }
    std::int64_t ProfitTimeSeconds() const { return _profitTimeSeconds; }
    const std::vector<int>& MaxEmployees() const { return _maxEmployees; }

private:
    std::vector<Currencies> ReadProfit() const;

    // ReadProfit() uses nothing but the base class, so it may run before the other fields of this
    // class are set.
    std::vector<Currencies> _profit = ReadProfit();
    // Unlike the yields, this is a single value shared by all levels; it is 0 when absent.
    std::int64_t _profitTimeSeconds = GetProperty<std::int64_t>(ProfitTimeKey, 0);
    std::vector<int> _maxEmployees = ReadYields<int>(MaxEmployeesKey);
};

// The common part of community buildings and decorations. It takes no multipliers, so its cash
// prices stay at the base until a derived constructor scales them.
class HappinessBuildingProperties : public BuildingProperties {
public:
    static constexpr std::string_view HappinessIncreaseKey = "envPoints";

    using BuildingProperties::BuildingProperties;

    const std::vector<int>& HappinessIncrease() const { return _happinessIncrease; }

private:
    std::vector<int> _happinessIncrease = ReadYields<int>(HappinessIncreaseKey);
};

// Differs from a decoration only in the multiplier that its constructor applies.
class CommunityBuildingProperties : public HappinessBuildingProperties {
public:
    CommunityBuildingProperties(const PropertiesDictionary& propsDict, std::string_view key,
                                const MultipliersProperties& multipliers);
};

// Holds the same data as a community building but takes the decoration multiplier, so both kinds
// can be priced apart.
class DecorationBuildingProperties : public HappinessBuildingProperties {
public:
    DecorationBuildingProperties(const PropertiesDictionary& propsDict, std::string_view key,
                                 const MultipliersProperties& multipliers);
};

} // namespace Mevo
