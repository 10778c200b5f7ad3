// The three currencies that the game itself knows, and their names.
#pragma once

#include "values/printable.h"

#include <array>
#include <optional>
#include <string_view>

namespace Mevo {

enum class CurrencyType {
    Cash = 0,
    XP = 3,
    Gold = 4,
};
template <>
inline constexpr bool IsPrintable<CurrencyType> = true;

std::string ToString(CurrencyType value);

inline constexpr std::array AllCurrencyTypes{CurrencyType::Cash, CurrencyType::XP, CurrencyType::Gold};

/// The type whose currency name is exactly this, if any.
std::optional<CurrencyType> FindCurrencyType(std::string_view currencyName);

namespace EnumExtentions {

/// "cash", "xp" or "gold".
std::string ToCurrencyName(CurrencyType currency);

} // namespace EnumExtentions

} // namespace Mevo
