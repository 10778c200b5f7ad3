/*
 * Rounds floating-point numbers to integers by first rounding in floating point and then
 * converting through Saturate, which covers the inputs a plain cast leaves undefined.
 */
#include "core/numbers/math_utils.h"

#include "engine/math/random.h"

#include <cmath>
#include <limits>

namespace Mevo::MathUtils {
namespace {

template <class T>
T Saturate(double value) {
    using Limits = std::numeric_limits<T>;
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(Limits::min())) return Limits::min();
    // The largest 64-bit integer becomes 2^63 as a double, so the test must include equality:
    // casting 2^63 itself would be undefined.
    return value >= static_cast<double>(Limits::max()) ? Limits::max() : static_cast<T>(value);
}

} // namespace

std::int64_t RoundToLong(float value) {
    return Saturate<std::int64_t>(std::nearbyint(value));
}

int RoundToInt(double value) {
    return Saturate<int>(std::nearbyint(value));
}

std::int64_t CeilToLong(double value) {
    return Saturate<std::int64_t>(std::ceil(value));
}

std::int64_t CeilToLong(const Decimal& value) {
    return value.Ceiling().ToLong();
}

std::int64_t RandomRange(std::int64_t min, std::int64_t max) {
    // Offsets are drawn as floats, so in spans above 2^24 some values cannot come up.
    return min + Saturate<std::int64_t>(Random::Range(0.0f, static_cast<float>(max - min)));
}

float Round(float value) {
    return Frac(value) < 0.5f ? std::floor(value) : std::ceil(value);
}

float Frac(float value) {
    return std::fmod(value, 1.0f);
}

} // namespace Mevo::MathUtils
