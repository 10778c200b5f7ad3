// The kinds of road, as flags.
#pragma once

#include "values/flags.h"
#include "values/printable.h"

#include <bit>

namespace Mevo {

enum class RoadType {
    None = 0,
    Road = 1,
    Path = 2,
    Canal = 4,
    // The sum of the three flags above, 1 + 2 + 4, so a further kind of road must be added here
    // too.
    All = 7,
};
template <>
inline constexpr bool IsFlagSet<RoadType> = true;
template <>
inline constexpr bool IsPrintable<RoadType> = true;

std::string ToString(RoadType value);

namespace EnumExtentions {

// Counts the set bits: Road with Canal is 5 and gives 2.
constexpr int NumberOfTypes(RoadType types) {
    return std::popcount(static_cast<unsigned>(types));
}

} // namespace EnumExtentions

} // namespace Mevo
