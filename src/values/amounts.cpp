/*
 * Computes in 128 bits, where no sum, difference, product or quotient of two 64-bit amounts can
 * overflow, and then clamps the result back.
 */
#include "values/amounts.h"

#include "core/numbers/decimal.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Mevo::Amounts {
namespace {

constexpr std::int64_t Lowest = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t Highest = std::numeric_limits<std::int64_t>::max();

using Wide = __int128_t;

std::int64_t Narrow(Wide value) {
    return static_cast<std::int64_t>(std::clamp<Wide>(value, Lowest, Highest));
}

} // namespace

std::int64_t Add(std::int64_t left, std::int64_t right) {
    return Narrow(Wide{left} + right);
}

std::int64_t Subtract(std::int64_t left, std::int64_t right) {
    return Narrow(Wide{left} - right);
}

std::int64_t Multiply(std::int64_t left, std::int64_t right) {
    return Narrow(Wide{left} * right);
}

std::int64_t Divide(std::int64_t dividend, std::int64_t divisor) {
    // The lowest amount divided by -1 is one above the highest, so even a quotient needs
    // narrowing.
    return divisor == 0 ? 0 : Narrow(Wide{dividend} / divisor);
}

std::int64_t Truncate(float value) {
    // A float may lie beyond 128 bits, where the cast is undefined, so it is first held to 2^64
    // either way. Infinity thus ends at the highest amount.
    return std::isnan(value) ? 0 : Narrow(static_cast<Wide>(std::clamp(value, -0x1p64f, 0x1p64f)));
}

std::int64_t Truncate(const Decimal& value) {
    return std::clamp(value, Decimal(Lowest), Decimal(Highest)).ToLong();
}

} // namespace Mevo::Amounts
