// The four sides of a grid element, as flags. NW adds one to U and NE adds one to V.
#pragma once

#include "values/flags.h"
#include "values/printable.h"

namespace Mevo {

enum class Direction {
    None = 0,
    NE = 1,
    SE = 2,
    SW = 4,
    NW = 8,
    SE_NE = 3,
    SW_NE = 5,
    SE_SW = 6,
    NW_NE = 9,
    NW_SE = 10,
    NW_SW = 12,
    SW_SE_NE = 7,
    NW_SE_NE = 11,
    NW_SW_NE = 13,
    NW_SW_SE = 14,
    NW_SW_SE_NE = 15,
};
template <>
inline constexpr bool IsFlagSet<Direction> = true;
template <>
inline constexpr bool IsPrintable<Direction> = true;

std::string ToString(Direction value);

namespace EnumExtentions {

/// The next side clockwise. Like Previous and Opposite, it warns and gives None for a combination.
Direction Next(Direction dir);
Direction Previous(Direction dir);
Direction Opposite(Direction dir);
bool IsOpposite(Direction dir1, Direction dir2);

/// Takes one step of a square spiral and returns the direction of the following step.
/// A walk starts towards SE with a length of 0 and a maxLength of 1.
Direction CalculateNext(Direction dir, int& u, int& v, int& length, int& maxLength, int stepSizeU, int stepSizeV);

} // namespace EnumExtentions

} // namespace Mevo
