/*
 * Turns fractional milliseconds into ticks and adds or subtracts tick counts, throwing where the
 * 64-bit result would not fit.
 */
#include "engine/time/time_span.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace Mevo {
namespace {

[[noreturn]] void ThrowOverflow() {
    throw std::overflow_error("The duration is too long.");
}

} // namespace

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    constexpr std::int64_t MaxMilliseconds = std::numeric_limits<std::int64_t>::max() / TicksPerMillisecond;
    constexpr auto Limit = static_cast<double>(MaxMilliseconds);
    // NaN compares false with everything, so the limit test below would let it through to llround.
    if (std::isnan(milliseconds)) throw std::invalid_argument("A duration must be a number.");
    // Tested before multiplying, since signed overflow is undefined.
    if (std::abs(milliseconds) > Limit) ThrowOverflow();
    return TimeSpan(std::llround(milliseconds) * TicksPerMillisecond);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    // `other` is a copy, so it can hold the result.
    if (__builtin_add_overflow(_ticks, other._ticks, &other._ticks)) ThrowOverflow();
    return other;
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    if (__builtin_sub_overflow(_ticks, other._ticks, &other._ticks)) ThrowOverflow();
    return other;
}

} // namespace Mevo
