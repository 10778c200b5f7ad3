// The sales that the store can run. The numbers are saved.
#pragma once

#include "values/printable.h"

namespace Mevo {

enum class IAPSaleType {
    None = 0,
    Cash = 1,
    Gold = 2,
    StarterDealGold = 3,
    StarterDealCash = 4,
    StarterDealsGoldAndCash = 5,
    TutorialStarterDealsGemsAndCoins = 6,
};
template <>
inline constexpr bool IsPrintable<IAPSaleType> = true;

std::string ToString(IAPSaleType value);

} // namespace Mevo
