// The noise from which the landscape takes its variety; it is the same in every game.
#pragma once

#include "values/grid.h"

#include <cstdint>

namespace Mevo {

enum class ScatterSalt : std::uint32_t { GrassTint = 1, GroundVariant, SceneryFamily, SceneryVariant, ShiftU, ShiftV };

/// From 0 up to 1.
constexpr float Scatter(GridIndex at, ScatterSalt salt) {
    std::uint32_t mixed =
        std::uint32_t(at.U) * 73856093U ^ std::uint32_t(at.V) * 19349663U ^ std::uint32_t(salt) * 83492791U;
    mixed = (mixed ^ mixed >> 15) * 0x2C1B3C6DU;
    return float((mixed ^ mixed >> 13) & 0xFFFF) / 65536;
}

} // namespace Mevo
