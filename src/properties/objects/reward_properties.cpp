/*
 * Turns the parallel lists of gold, cash and experience into one payment for each level.
 */
#include "properties/objects/reward_properties.h"

namespace Mevo {

std::vector<Currencies> RewardProperties::ReadPayments() const {
    const auto read = [this](std::string_view key) {
        auto amounts = GetProperty<std::vector<std::int64_t>>(key, {}, !HasProperty(key));
        // Pads a short list with zeros and cuts a long one, so the loop below can index all three:
        // with three targets, {5, 10} becomes {5, 10, 0}.
        amounts.resize(_rewardTargetValues.size());
        return amounts;
    };
    const auto gold = read(RewardGoldKey);
    const auto cash = read(RewardCashKey);
    const auto xp = read(RewardXPKey);

    std::vector<Currencies> payments;
    for (std::size_t level = 0; level < _rewardTargetValues.size(); ++level) {
        payments.push_back(Currencies::FromEntries(
            {{CurrencyType::Gold, gold[level]}, {CurrencyType::Cash, cash[level]}, {CurrencyType::XP, xp[level]}}));
    }
    return payments;
}

} // namespace Mevo
