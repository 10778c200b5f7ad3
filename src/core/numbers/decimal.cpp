/*
 * Does decimal arithmetic on wide integers, where a number is its magnitude divided by ten to the
 * power of its scale. Operations unpack their operands into Exact, compute there without running
 * out of bits, and let Fit round the result back to 96 bits and at most 28 decimals before Pack
 * stores it. Fit reports a whole part that is too large by returning nothing, which OrOverflow
 * turns into an exception. Floating-point numbers take the way through decimal digits and
 * FromDigits.
 */
#include "core/numbers/decimal.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace Mevo {
namespace {

// Wide enough for the product of two magnitudes, and for a magnitude moved by 60 decimal places.
__extension__ typedef unsigned _BitInt(320) Wide;

constexpr Wide MaxMagnitude = (Wide{1} << 96) - 1;
constexpr std::uint32_t SignFlag = 0x8000'0000;
constexpr std::uint32_t ScaleFlags = 0x00FF'0000;
constexpr int ScaleShift = 16;
// The largest magnitude, 79228162514264337593543950335, has 29 digits, so no number with more
// whole digits can fit.
constexpr int MaxDigits = 29;

Wide PowerOfTen(int exponent) {
    Wide power = 1;
    for (int i = 0; i < exponent; ++i) power *= 10;
    return power;
}

[[noreturn]] void ThrowOverflow() {
    throw std::overflow_error("The value is too large for a decimal.");
}

Decimal OrOverflow(std::optional<Decimal> value) {
    if (!value) ThrowOverflow();
    return *value;
}

// Formats the value in scientific notation and reads the digits back. With 15 digits 1234.5 gives
// "1.23450000000000e+03"; without the point and the trailing zeros that is "12345", and the
// exponent becomes 3 + 1 - 5 = -1.
Decimal FromFloatingPoint(double value, int significantDigits) {
    if (!std::isfinite(value)) ThrowOverflow();
    const std::string text = fmt::format("{:.{}e}", std::abs(value), significantDigits - 1);
    const auto mark = text.find('e');
    std::string digits = text.substr(0, mark).erase(1, 1);
    // For zero nothing but zeros is found, and npos + 1 wraps to 0, so the whole text is erased
    // and the next line returns a plain zero.
    digits.erase(digits.find_last_not_of('0') + 1);
    if (digits.empty()) return {};
    const int exponent = std::stoi(text.substr(mark + 1)) + 1 - static_cast<int>(digits.size());
    return OrOverflow(Decimal::FromDigits(digits, exponent, value < 0));
}

} // namespace

// An intermediate result, before it is rounded to fit.
struct Decimal::Exact {
    Wide magnitude = 0;
    // May leave the range of 0 to 28 between steps, and is even negative in FromDigits for numbers
    // with trailing whole zeros.
    int scale = 0;
    bool negative = false;

    static Exact Of(const Decimal& value) {
        return {Wide{value._high} << 64 | value._low, value._scale, value._negative};
    }

    // Cuts the digits beyond the new scale.
    Exact AtScale(int newScale) const {
        // Raising the scale is exact, while lowering it cuts towards zero because the sign is kept
        // apart: 15 at scale 1 becomes 1500 at scale 3, but 1 at scale 0.
        const Wide factor = PowerOfTen(std::abs(newScale - scale));
        return {newScale >= scale ? magnitude * factor : magnitude / factor, newScale, negative};
    }

    // `inexact` says that the true value is a little larger than the magnitude, which breaks ties.
    std::optional<Decimal> Fit(int maxScale = MaxScale, bool inexact = false) const {
        // Drops one digit at a time until scale and magnitude both fit, and rounds only then. The
        // scale must not be negative on entry. For 2.5 without decimals the dropped 5 is a tie and
        // the even 2 stays; for 2.51 the 1 dropped first makes the rest inexact, so the result is
        // 3.
        Exact kept = *this;
        unsigned lastDropped = 0;
        for (;;) {
            if (kept.scale <= maxScale && kept.magnitude <= MaxMagnitude) {
                const bool up = lastDropped > 5 || (lastDropped == 5 && (inexact || (kept.magnitude & 1) != 0));
                const Wide rounded = up ? kept.magnitude + 1 : kept.magnitude;
                // Rounding up the largest magnitude would need a 97th bit. The loop then drops
                // another digit from the unrounded magnitude, so nothing is rounded twice.
                if (rounded <= MaxMagnitude) return Exact{rounded, kept.scale, negative}.Pack();
            }
            // No decimals are left to give up, so the whole part itself is too large.
            if (kept.scale == 0) return std::nullopt;
            inexact = inexact || lastDropped != 0;
            lastDropped = static_cast<unsigned>(kept.magnitude % 10);
            kept.magnitude /= 10;
            --kept.scale;
        }
    }

    // Checks no ranges: magnitude and scale must already fit, or their upper bits are lost. Zero
    // loses its sign here.
    Decimal Pack() const {
        Decimal value;
        value._low = static_cast<std::uint64_t>(magnitude);
        value._high = static_cast<std::uint32_t>(magnitude >> 64);
        value._scale = static_cast<std::uint8_t>(scale);
        value._negative = negative && magnitude != 0;
        return value;
    }

    std::string ToString() const {
        std::string text;
        // Writes the digits backwards and goes on until there is one more than the scale, which
        // supplies the zero before the point: 5 at scale 2 gives "500", then "50.0", and reversed
        // "0.05".
        for (Wide rest = magnitude; rest != 0 || std::ssize(text) <= scale; rest /= 10) {
            text += static_cast<char>('0' + static_cast<int>(rest % 10));
        }
        if (scale > 0) text.insert(static_cast<std::size_t>(scale), 1, '.');
        if (negative && magnitude != 0) text += '-';
        std::ranges::reverse(text);
        return text;
    }
};

Decimal::Decimal(float value) : Decimal(FromFloatingPoint(value, 7)) {}

Decimal::Decimal(double value) : Decimal(FromFloatingPoint(value, 15)) {}

Decimal Decimal::FromBits(const Words& words) {
    const auto [low, middle, high, flags] = words;
    const std::uint32_t scale = (flags & ScaleFlags) >> ScaleShift;
    // The scale field is eight bits wide and could hold up to 255, so its range needs a test of
    // its own.
    if ((flags & ~(SignFlag | ScaleFlags)) != 0 || scale > MaxScale) {
        throw std::invalid_argument("The flags of the decimal are invalid.");
    }
    Decimal value;
    value._low = std::uint64_t{middle} << 32 | low;
    value._high = high;
    value._scale = static_cast<std::uint8_t>(scale);
    // A zero may keep a negative sign here, unlike in Pack, so that Bits returns the same words;
    // the comparison allows for it.
    value._negative = (flags & SignFlag) != 0;
    return value;
}

Decimal::Words Decimal::Bits() const {
    return {static_cast<std::uint32_t>(_low), static_cast<std::uint32_t>(_low >> 32), _high,
            std::uint32_t{_scale} << ScaleShift | (_negative ? SignFlag : 0)};
}

std::optional<Decimal> Decimal::FromDigits(std::string_view digits, int exponent, bool negative) {
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
    // The number of digits before the point: 4 for "12345" with exponent -1. When negative it
    // counts the zeros right after the point, so below -28 the number is less than half of the
    // smallest step and becomes zero. The digits must all be 0 to 9, as nothing checks them.
    const auto wholeDigits = std::ssize(digits) + exponent;
    // A zero keeps its decimals, so "000" with exponent -2 prints as "0.00". Clamping before the
    // negation keeps the lowest int from overflowing.
    if (digits.empty() || wholeDigits < -MaxScale) return Exact{0, -std::clamp(exponent, -MaxScale, 0)}.Pack();
    if (wholeDigits > MaxDigits) return std::nullopt;

    // One digit more than can be kept decides the rounding; of the rest it only matters whether they are all zero.
    const std::string_view leading = digits.substr(0, MaxDigits + 1);
    const bool inexact = digits.find_first_not_of('0', leading.size()) != std::string_view::npos;
    Exact exact{0, static_cast<int>(std::ssize(leading) - wholeDigits), negative};
    for (const char digit : leading) exact.magnitude = exact.magnitude * 10 + static_cast<unsigned>(digit - '0');
    return exact.AtScale(std::max(exact.scale, 0)).Fit(MaxScale, inexact);
}

Decimal Decimal::Truncate() const {
    return Exact::Of(*this).AtScale(0).Pack();
}

Decimal Decimal::Floor() const {
    const Decimal whole = Truncate();
    // Truncation moves negative fractions up, as from -1.5 to -1, and only then is 1 taken off.
    return whole > *this ? whole - 1 : whole;
}

Decimal Decimal::Ceiling() const {
    return -(-*this).Floor();
}

Decimal Decimal::Round(int decimals) const {
    // A value that has fewer decimals already keeps its scale: 1.5 rounded to 3 decimals stays
    // 1.5.
    return OrOverflow(Exact::Of(*this).Fit(std::clamp(decimals, 0, MaxScale)));
}

std::int64_t Decimal::ToLong() const {
    using Limits = std::numeric_limits<std::int64_t>;
    const Decimal whole = Truncate();
    if (whole < Limits::min() || whole > Limits::max()) {
        throw std::overflow_error("The decimal is too large for a 64-bit integer.");
    }
    // The negation is done unsigned because the lowest 64-bit integer has no positive counterpart
    // in the signed type.
    return static_cast<std::int64_t>(whole._negative ? 0 - whole._low : whole._low);
}

double Decimal::ToDouble() const {
    // Going through the digits gives the nearest double; dividing by a power of ten would round twice.
    const std::string text = ToString();
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string Decimal::ToString() const {
    return Exact::Of(*this).ToString();
}

std::string Decimal::ToString(int decimals) const {
    decimals = std::clamp(decimals, 0, MaxScale);
    // Keeps one digit more than wanted, adds 5 to it and cuts it off: 1.25 with one decimal goes
    // from 125 to 130 to 13, giving "1.3". The result is never packed, so padding with zeros
    // cannot overflow.
    Exact longer = Exact::Of(*this).AtScale(decimals + 1);
    longer.magnitude += 5;
    return longer.AtScale(decimals).ToString();
}

Decimal Decimal::operator-() const {
    Exact exact = Exact::Of(*this);
    exact.negative = !exact.negative;
    return exact.Pack();
}

Decimal& Decimal::operator+=(const Decimal& other) {
    const int scale = std::max(_scale, other._scale);
    Exact larger = Exact::Of(*this).AtScale(scale);
    Exact smaller = Exact::Of(other).AtScale(scale);
    // Magnitudes are unsigned, so the smaller must be taken from the larger, whose sign the result
    // keeps: 1.5 + -2.25 becomes 225 - 150 = 75 with a minus, or -0.75.
    if (larger.magnitude < smaller.magnitude) std::swap(larger, smaller);
    if (larger.negative == smaller.negative) {
        larger.magnitude += smaller.magnitude;
    } else {
        larger.magnitude -= smaller.magnitude;
    }
    return *this = OrOverflow(larger.Fit());
}

Decimal& Decimal::operator*=(const Decimal& other) {
    const Exact product{Exact::Of(*this).magnitude * Exact::Of(other).magnitude, _scale + other._scale,
                        _negative != other._negative};
    return *this = OrOverflow(product.Fit());
}

Decimal& Decimal::operator/=(const Decimal& other) {
    const Wide divisor = Exact::Of(other).magnitude;
    if (divisor == 0) throw std::domain_error("A decimal was divided by zero.");

    // One decimal more than can be kept, which Fit uses for rounding. Adding the divisor's scale
    // to the dividend cancels it out of the quotient.
    const int scale = MaxScale + 1;
    const Wide dividend = Exact::Of(*this).AtScale(scale + other._scale).magnitude;
    Exact quotient{dividend / divisor, scale, _negative != other._negative};
    const bool inexact = dividend % divisor != 0;
    const int naturalScale = std::max(_scale - other._scale, 0);
    // An exact quotient sheds the zeros that the scaling added, but not below the scale the
    // operands suggest: 1 / 8 ends as 0.125, while 1.50 / 1 stays 1.50.
    while (!inexact && quotient.scale > naturalScale && quotient.magnitude % 10 == 0) {
        quotient = quotient.AtScale(quotient.scale - 1);
    }
    return *this = OrOverflow(quotient.Fit(MaxScale, inexact));
}

std::weak_ordering Decimal::operator<=>(const Decimal& other) const {
    const int scale = std::max(_scale, other._scale);
    const Wide left = Exact::Of(*this).AtScale(scale).magnitude;
    const Wide right = Exact::Of(other).AtScale(scale).magnitude;
    if (left == right && (_negative == other._negative || left == 0)) return std::weak_ordering::equivalent;
    // With different signs the negative one is less; with equal signs a negative pair reverses the
    // order of the magnitudes.
    const bool less = _negative != other._negative ? _negative : (left < right) != _negative;
    return less ? std::weak_ordering::less : std::weak_ordering::greater;
}

} // namespace Mevo
