// Equality of floats up to rounding.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace Mevo {

/// Whether two floats differ by less than a millionth of the larger.
inline bool Approximately(float left, float right) {
    const float relative = 1e-6f * std::max(std::abs(left), std::abs(right));
    return std::abs(right - left) < std::max(relative, 8 * std::numeric_limits<float>::denorm_min());
}

} // namespace Mevo
