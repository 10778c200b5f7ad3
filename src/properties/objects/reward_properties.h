// One achievement: the target of each of its levels and what reaching it pays, level 0 first.
#pragma once

#include "properties/base_properties.h"

namespace Mevo {

// Reads the list of targets first and then builds a list of payments of the same length, so one
// index serves both. The number of targets alone decides how many levels there are; payments
// beyond it are dropped and absent ones count as zero.
class RewardProperties : public BaseProperties {
public:
    static constexpr std::string_view RewardGoldKey = "rewardGold";
    static constexpr std::string_view RewardCashKey = "rewardCash";
    static constexpr std::string_view RewardXPKey = "rewardXP";
    static constexpr std::string_view StringReferenceKey = "stringReference";
    static constexpr std::string_view TargetValuesKey = "targetValues";

    using BaseProperties::BaseProperties;

    const std::string& StringReference() const { return _stringReference; }
    const std::vector<std::int64_t>& RewardTargetValues() const { return _rewardTargetValues; }
    const std::vector<Currencies>& RewardCurrencies() const { return _rewardCurrencies; }
    int MaxLevel() const { return static_cast<int>(_rewardTargetValues.size()); }

private:
    std::vector<Currencies> ReadPayments() const;

    std::string _stringReference = GetProperty<std::string>(StringReferenceKey, "");
    // Without the key there is one level whose target is 0.
    std::vector<std::int64_t> _rewardTargetValues = GetProperty<std::vector<std::int64_t>>(TargetValuesKey, {0});
    // Has to stay below _rewardTargetValues, because ReadPayments takes the number of levels from
    // it.
    std::vector<Currencies> _rewardCurrencies = ReadPayments();
};

} // namespace Mevo
