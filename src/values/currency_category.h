// The groups of currencies other than cash, experience and gold, as flags.
#pragma once

#include "values/flags.h"

namespace Mevo {

enum class CurrencyCategory {
    None = 0,
    Product = 2,
    BuildingMaterial = 4,
};
template <>
inline constexpr bool IsFlagSet<CurrencyCategory> = true;

} // namespace Mevo
