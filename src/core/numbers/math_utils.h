// The rounding and clamping that the whole game shares.
#pragma once

#include "core/numbers/decimal.h"
#include "engine/math/approximately.h"

#include <cstdint>

namespace Mevo::MathUtils {

// Ties go to the even neighbour. Values beyond the result's range give its nearest end, and not-a-number gives 0.
std::int64_t RoundToLong(float value);
int RoundToInt(double value);

std::int64_t CeilToLong(double value);
std::int64_t CeilToLong(const Decimal& value); // throws std::overflow_error

// The lower bound is tested first, and the bounds may cross.
constexpr std::int64_t ClampLong(std::int64_t value, std::int64_t min, std::int64_t max) {
    if (value < min) return min;
    return value > max ? max : value;
}

// From the shared generator; `max` itself is possible but very rare.
std::int64_t RandomRange(std::int64_t min, std::int64_t max);

// Halves round up, and every negative value rounds down: -2.3 gives -3.
float Round(float value);

// The fractional part, with the sign of the value.
float Frac(float value);

using Mevo::Approximately;

} // namespace Mevo::MathUtils
