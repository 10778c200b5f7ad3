/*
 * Turns the text values of one building into prices, times and amounts per level. The reading
 * methods run as initialisers of the fields in the header, so each may rely only on fields
 * declared before its own; the level count comes early because it sizes the lists. Unusable values
 * are logged and replaced by a default, so a faulty entry does not stop the building from being
 * created. Once all fields are read, the constructor of the concrete kind rescales the cash prices
 * with the multiplier for that kind.
 */
#include "properties/objects/building_properties.h"

#include "core/text/strings.h"
#include "engine/log/log.h"
#include "properties/objects/multipliers_properties.h"
#include "properties/scale_price.h"

namespace Mevo {
namespace {

// Short lists are padded to the number of levels, so one wild number must not be able to exhaust the memory.
constexpr int MostUpgrades = 1000;

} // namespace

// Starts again from the base prices, so a new multiplier replaces the old one: after 2 and then
// 0.5 the prices are half the base, not equal to it.
void BuildingProperties::SetConstructionCostMultiplier(float multiplier) {
    _constructionCostMultiplier = multiplier;
    _constructionUpgradeCost = MultiplyCurrencyList(_baseConstructionUpgradeCost, multiplier);
}

std::vector<Currency> BuildingProperties::LongListToCurrencyList(const std::vector<std::int64_t>& longList,
                                                                 CurrencyType currencyType) {
    std::vector<Currency> currencies;
    currencies.reserve(longList.size());
    for (const std::int64_t amount : longList) {
        currencies.emplace_back(currencyType, amount);
    }
    return currencies;
}

// Works on its own copy of the list, which leaves the base prices of the caller untouched. Order
// and length stay the same.
std::vector<Currency> BuildingProperties::MultiplyCurrencyList(std::vector<Currency> currencyList, float factor) {
    for (Currency& price : currencyList) {
        price = ScalePrice(price, factor);
    }
    return currencyList;
}

int BuildingProperties::ReadMaxLevel() const {
    const auto isUsable = [](int level) { return level >= 0 && level <= MostUpgrades; };
    const int maxLevel = GetProperty<int>(MaxLevelKey, 0, Optional, isUsable);
    // Tests the result once more, because LevelCount() depends on it: -1 would make the lists
    // empty and leave front() without an entry, and -5 would wrap round to an enormous size.
    if (!isUsable(maxLevel)) {
        LogParseFailure(MaxLevelKey);
        return 0;
    }
    return maxLevel;
}

std::vector<float> BuildingProperties::ReadConstructionTimes() const {
    auto seconds = GetProperty<std::vector<float>>(ConstructionSecondsKey, {}, Optional);
    // Without any times the construction takes 0 seconds; the entry added here also gives the
    // padding a list that is not empty.
    if (seconds.empty()) {
        seconds.push_back(0);
    }
    return Padded(ConstructionSecondsKey, std::move(seconds), LevelCount(), {0});
}

ElementType BuildingProperties::ReadSurface() const {
    // Only these four element types count as a surface. Their names are compared without regard to
    // case, so "Water" and "water" mean the same.
    constexpr ElementType Surfaces[] = {ElementType::Land, ElementType::Beach, ElementType::Water, ElementType::Shore};
    const auto find = [&](const std::string& name) {
        return std::ranges::find_if(Surfaces,
                                    [&](ElementType each) { return Strings::EqualsIgnoreCase(name, ToString(each)); });
    };
    const auto name = GetProperty<std::string>(
        SurfaceKey, "land", false, [&](const std::string& name) { return find(name) != std::end(Surfaces); });
    // The name is looked up again to get the element itself; one that matches no surface is logged
    // and treated as land.
    if (const auto* surface = find(name); surface != std::end(Surfaces)) {
        return *surface;
    }
    Log::Error("Failed to parse {}.{} = {} as ElementType", BaseKey(), SurfaceKey, name);
    return ElementType::Land;
}

std::vector<Currency> BuildingProperties::ReadAmounts(std::string_view key, CurrencyType type) const {
    auto amounts = GetProperty<std::vector<std::int64_t>>(key, {});
    // An empty list is reported and then filled with zeros: with 3 upgrades it becomes four
    // amounts of 0.
    if (amounts.empty()) {
        LogParseFailure(key);
        amounts.resize(LevelCount());
    }
    return LongListToCurrencyList(Padded(key, std::move(amounts), LevelCount(), {0}), type);
}

std::vector<Currency> BuildingProperties::ReadCashPrices() const {
    // A building without this key is free at every level. That is a valid choice, so it avoids
    // ReadAmounts(), which would log the empty list as a failure.
    if (HasProperty(ConstructionCostCashKey)) {
        return ReadAmounts(ConstructionCostCashKey, CurrencyType::Cash);
    }
    const Currency free = Currency::Empty(CurrencyType::Cash);
    return Padded<Currency>(ConstructionCostCashKey, {free}, LevelCount(), {free});
}

Currency BuildingProperties::ReadGoldPrice() const {
    // The default price grows with the unlock level: level 10 gives 10 * 2 / 5 + 2 = 6 gold. It
    // needs _unlockLevel to have been read already.
    const Currency byLevel = Currency(CurrencyType::Gold, _unlockLevel) * 2 / 5 + 2;
    return {byLevel, GetProperty(ConstructionCostGoldKey, byLevel.Amount(), !HasProperty(ConstructionCostGoldKey))};
}

std::vector<Currency> BuildingProperties::ReadSpeedupXP() const {
    auto amounts = GetProperty<std::vector<std::int64_t>>(SpeedupXPKey, {}, !HasProperty(SpeedupXPKey));
    if (amounts.empty()) {
        for (const Currency& xp : _constructionXP) {
            // The list is still empty only for the first entry, so the construction gives a third
            // of its XP and each upgrade half: 30, 40, 60 becomes 10, 20, 30.
            amounts.push_back(xp.Amount() / (amounts.empty() ? 3 : 2));
        }
    }
    return LongListToCurrencyList(Padded(SpeedupXPKey, std::move(amounts), LevelCount(), {0}), CurrencyType::XP);
}

ResidentialBuildingProperties::ResidentialBuildingProperties(const PropertiesDictionary& propsDict,
                                                             std::string_view key,
                                                             const MultipliersProperties& multipliers)
    : BuildingProperties(propsDict, key) {
    // The body runs after the field initialisers, so the base prices are there to be scaled.
    SetConstructionCostMultiplier(multipliers.ResidentialBuildingCostMultiplier());
}

CommercialBuildingProperties::CommercialBuildingProperties(const PropertiesDictionary& propsDict, std::string_view key,
                                                           const MultipliersProperties& multipliers)
    : BuildingProperties(propsDict, key) {
    SetConstructionCostMultiplier(multipliers.CommercialBuildingCostMultiplier());
}

std::vector<Currencies> CommercialBuildingProperties::ReadProfit() const {
    const auto cash = ReadYields<std::int64_t>(ProfitCashKey);
    const auto xp = ReadYields<std::int64_t>(ProfitXPKey);
    std::vector<Currencies> profit;
    // Indexing both lists up to LevelCount() relies on ReadYields() having padded them to at least
    // that length. Cash 100 and XP 5 at one level become a single entry that holds both.
    for (std::size_t level = 0; level < LevelCount(); ++level) {
        profit.push_back(Currencies::FromEntries({{CurrencyType::Cash, cash[level]}, {CurrencyType::XP, xp[level]}}));
    }
    return profit;
}

CommunityBuildingProperties::CommunityBuildingProperties(const PropertiesDictionary& propsDict, std::string_view key,
                                                         const MultipliersProperties& multipliers)
    : HappinessBuildingProperties(propsDict, key) {
    // The parent class applies no multiplier, so this kind has to apply its own.
    SetConstructionCostMultiplier(multipliers.CommunityBuildingCostMultiplier());
}

DecorationBuildingProperties::DecorationBuildingProperties(const PropertiesDictionary& propsDict, std::string_view key,
                                                           const MultipliersProperties& multipliers)
    : HappinessBuildingProperties(propsDict, key) {
    SetConstructionCostMultiplier(multipliers.DecorationBuildingCostMultiplier());
}

} // namespace Mevo
