// The regions of the heads-up display that a popup can hide, as flags.
#pragma once

#include "values/flags.h"

namespace Mevo {

enum class HUDRegion {
    None = 0,
    TopLeft = 1,
    TopCenter = 2,
    TopRight = 4,
    BottomLeft = 8,
    BottomRight = 16,
    Top = 7,
    Bottom = 24,
    All = 31,
};
template <>
inline constexpr bool IsFlagSet<HUDRegion> = true;

} // namespace Mevo
