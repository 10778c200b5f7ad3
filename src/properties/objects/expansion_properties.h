// The price and reward of the next piece of land; "expansion3" describes the third one bought.
#pragma once

#include "properties/base_properties.h"

namespace Mevo {

// Values are read once during construction and have no setters, so an instance keeps describing
// the same purchase.
class ExpansionProperties : public BaseProperties {
public:
    static constexpr std::string_view UnlockMinutesKey = "unlockMinutes";
    static constexpr std::string_view XPGainKey = "xpGain";
    static constexpr std::string_view GoldCostKey = "goldCost";
    static constexpr std::string_view CashCostKey = "cashCost";
    static constexpr std::string_view RequiredPopulationKey = "populationRequired";

    using BaseProperties::BaseProperties;

    std::int64_t RequiredPopulation() const { return _requiredPopulation; }
    float UnlockTimeSeconds() const { return _unlockTimeSeconds; }
    const Currency& Rewards() const { return _rewards; }
    const Currency& GoldCost() const { return _goldCost; }
    const Currency& CashCost() const { return _cashCost; }
    const std::string& ExpansionName() const { return BaseKey(); }

private:
    std::int64_t _requiredPopulation = GetProperty<std::int64_t>(RequiredPopulationKey, 0);
    // Whole minutes in the balance, seconds in the game: 90 becomes 5400. The conversion to float
    // comes before the multiplication, so a large number of minutes cannot overflow an int.
    float _unlockTimeSeconds = static_cast<float>(GetProperty<int>(UnlockMinutesKey, 0)) * 60;
    // The reward is XP alone, and nothing when the key is absent.
    Currency _rewards{CurrencyType::XP, GetProperty<std::int64_t>(XPGainKey, 0)};
    // An absent gold price still costs 20 gold, whereas an absent cash price or population
    // requirement counts as 0.
    Currency _goldCost{CurrencyType::Gold, GetProperty<std::int64_t>(GoldCostKey, 20)};
    Currency _cashCost{CurrencyType::Cash, GetProperty<std::int64_t>(CashCostKey, 0)};
};

} // namespace Mevo
