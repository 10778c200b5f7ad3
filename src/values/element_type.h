// The surface of one grid element; None lies outside the island.
#pragma once

#include "values/printable.h"

namespace Mevo {

enum class ElementType {
    None = -1,
    Water = 0,
    Shore = 1,
    Beach = 2,
    Land = 3,
};
template <>
inline constexpr bool IsPrintable<ElementType> = true;

std::string ToString(ElementType value);

} // namespace Mevo
