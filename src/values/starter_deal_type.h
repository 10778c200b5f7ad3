// What a starter deal offers, as flags.
#pragma once

#include "values/flags.h"
#include "values/printable.h"

namespace Mevo {

enum class StarterDealType {
    None = 0,
    GoldWithSurprise = 1,
    CashWithSurprise = 2,
    GoldAndCashWithSurprise = 3,
};
template <>
inline constexpr bool IsFlagSet<StarterDealType> = true;
template <>
inline constexpr bool IsPrintable<StarterDealType> = true;

std::string ToString(StarterDealType value);

} // namespace Mevo
