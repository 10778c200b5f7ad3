// An exact base-10 number for prices and counters: a 96-bit magnitude, a sign and a scale of 0 to 28.
#pragma once

#include <array>
#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Mevo {

// Results keep as many digits as fit, ties going to the even neighbour. A result whose whole part does not fit throws
// std::overflow_error. The scale is kept (1.50 prints as "1.50") but plays no role in comparisons.
class Decimal {
public:
    static constexpr int MaxScale = 28;

    // The magnitude's low, middle and high words, then the flags: the scale in bits 16-23 and the sign in bit 31.
    using Words = std::array<std::uint32_t, 4>;

    constexpr Decimal() = default;

    template <std::integral T>
        requires(!std::same_as<T, bool>)
    constexpr Decimal(T value) : _negative(value < T{}) {
        const auto bits = static_cast<std::uint64_t>(value);
        _low = _negative ? 0 - bits : bits;
    }

    explicit Decimal(float value);  // keeps 7 significant digits
    explicit Decimal(double value); // keeps 15 significant digits

    // Throws std::invalid_argument for stray flag bits or a scale above MaxScale.
    static Decimal FromBits(const Words& words);
    Words Bits() const;

    // The number `digits` times ten to the `exponent`; nothing when it is too large.
    static std::optional<Decimal> FromDigits(std::string_view digits, int exponent, bool negative);

    int Scale() const { return _scale; }

    Decimal Truncate() const;
    Decimal Floor() const;
    Decimal Ceiling() const;
    Decimal Round(int decimals = 0) const; // ties to even
    Decimal Abs() const { return _negative ? -*this : *this; }

    std::int64_t ToLong() const; // drops the fraction
    double ToDouble() const;
    float ToFloat() const { return static_cast<float>(ToDouble()); }
    std::string ToString() const;
    std::string ToString(int decimals) const; // exactly that many decimals, ties away from zero

    Decimal operator-() const;
    Decimal& operator+=(const Decimal& other);
    Decimal& operator-=(const Decimal& other) { return *this += -other; }
    Decimal& operator*=(const Decimal& other);
    Decimal& operator/=(const Decimal& other); // throws std::domain_error for zero

    friend Decimal operator+(Decimal left, const Decimal& right) { return left += right; }
    friend Decimal operator-(Decimal left, const Decimal& right) { return left -= right; }
    friend Decimal operator*(Decimal left, const Decimal& right) { return left *= right; }
    friend Decimal operator/(Decimal left, const Decimal& right) { return left /= right; }

    std::weak_ordering operator<=>(const Decimal& other) const;
    bool operator==(const Decimal& other) const { return std::is_eq(*this <=> other); }

private:
    struct Exact;

    std::uint64_t _low = 0;
    std::uint32_t _high = 0;
    std::uint8_t _scale = 0;
    bool _negative = false;
};

} // namespace Mevo
