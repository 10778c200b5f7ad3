// The numbers of the blitter's arithmetic: texel coordinates in fixed point, and the rounding of screen positions
// that decides which pixels an edge takes.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Mevo::Blitting {

/// Texel coordinates and their steps carry this many bits of fraction; filtering uses the top eight of them.
constexpr int FractionBits = 16;
constexpr double One = 1 << FractionBits;
/// Far enough outside any window to be the same as infinity, near enough to stay exact.
constexpr double Far = 1 << 22;

inline int Clamp(int value, int low, int high) {
    return value < low ? low : value > high ? high : value;
}

/// The first whole number at or above `value` less a half, without calling the library, which a triangle does for
/// each of its rows. Exact, since what lies below the units of a double this size is held in full.
inline int CeilHalf(double value) {
    const double below = std::clamp(value, -Far, Far) - 0.5;
    const auto whole = static_cast<int>(below);
    return whole + static_cast<int>(whole < below);
}

/// Far beyond any page, yet within what the fixed point holds.
constexpr double FarTexel = 1 << 14;

/// Rounded half away from nothing, as `std::lround` does, but without calling the library, which a triangle does
/// for each of its rows.
inline int ToFixed(double value) {
    const double scaled = std::clamp(value, -FarTexel, FarTexel) * One;
    if (std::isnan(scaled)) {
        return 0;
    }
    const auto whole = static_cast<int>(scaled);
    // Exact, since what lies below the units of a double this size is held in full.
    const double rest = scaled - whole;
    return whole + static_cast<int>(rest >= 0.5) - static_cast<int>(rest <= -0.5);
}

/// Two values, or two whole numbers, in the lanes of a vector.
using Doubles2 = double __attribute__((ext_vector_type(2)));
using Ints2 = std::int32_t __attribute__((ext_vector_type(2)));

/// `ToFixed` of two values at once, to the bit.
inline Ints2 ToFixed(Doubles2 value) {
    // As `std::clamp` does it, which leaves not-a-number as it is; then not-a-number, which compares with nothing,
    // is taken for nothing.
    Doubles2 scaled = value < -FarTexel ? Doubles2(-FarTexel) : value;
    scaled = FarTexel < scaled ? Doubles2(FarTexel) : scaled;
    scaled = scaled >= -FarTexel ? scaled * One : Doubles2(0);
    const Ints2 whole = __builtin_convertvector(scaled, Ints2);
    const Doubles2 rest = scaled - __builtin_convertvector(whole, Doubles2);
    // A comparison is all bits set where it holds.
    return whole - __builtin_convertvector(rest >= 0.5, Ints2) + __builtin_convertvector(rest <= -0.5, Ints2);
}

/// Beyond this, in fixed point, no texel is near.
constexpr long FarFixed = static_cast<long>(FarTexel * One);

/// `value` moved `pixels` steps `by`, however far, within what the fixed point holds.
inline int Stepped(int value, long pixels, int by) {
    return static_cast<int>(std::clamp(value + pixels * by, -FarFixed, FarFixed));
}

} // namespace Mevo::Blitting
