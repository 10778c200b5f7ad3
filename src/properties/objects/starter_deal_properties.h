// What one starter deal grants, and the bonus shown with it.
#pragma once

#include "properties/base_properties.h"

namespace Mevo {

class StarterDealProperties : public BaseProperties {
public:
    static constexpr std::string_view BonusPercentageKey = "bonusPercentage";
    static constexpr std::string_view CurrenciesKey = "currencies";

    using BaseProperties::BaseProperties;

    int BonusPercentage() const { return _bonusPercentage; }
    const Mevo::Currencies& Currencies() const { return _currencies; }

private:
    int _bonusPercentage = GetProperty<int>(BonusPercentageKey, 0);
    Mevo::Currencies _currencies = GetCurrencies(CurrenciesKey);
};

} // namespace Mevo
