/*
 * Checks a decimal type that keeps 96 bits of digits and a scale of up to 28 places, largely by
 * its printed text, since trailing zeros show in the text but do not count in comparisons. Results
 * that need more digits are rounded, ties going to the even digit, and a value still too large
 * throws.
 */
#include "core/numbers/decimal.h"

#include "core/text/parsing_utils.h"

#include <gtest/gtest.h>

#include <limits>

namespace Mevo {
namespace {

Decimal D(std::string_view text) {
    return ParsingUtils::ParseDecimal(text);
}

// This is 2^96 - 1, with all digit bits set. It is odd, so a tie above it rounds up, out of range.
constexpr std::string_view Largest = "79228162514264337593543950335";

TEST(Decimal, KeepsTheDigitsThatFitAndRoundsTiesToEven) {
    // Sums keep the longer scale, 0.1 + 0.20 giving 0.30, and products add the scales, 1.10 * -2.0
    // giving -2.200.
    const std::pair<Decimal, std::string_view> cases[] = {
        {D("0.1") + D("0.20"), "0.30"},
        {D("1.5") - 4, "-2.5"},
        {D("-1.5") + D("1.5"), "0.0"},
        {D("1.10") * D("-2.0"), "-2.200"},
        {Decimal(1) / 8, "0.125"},
        {D("1.00") / 2, "0.50"},
        {Decimal(100) / D("0.5"), "200"},
        {Decimal(2) / 3, "0.6666666666666666666666666667"},
        {Decimal(-100) / 3, "-33.333333333333333333333333333"},
        {D(Largest) + D("0.4"), Largest},
        {D("7.9228162514264337593543950335") * D("7.9228162514264337593543950335"), "62.771017353866807638357894230"},
        {D("7.92281625142643375935439503355"), "7.922816251426433759354395034"},
        {D("0.00000000000000000000000000025"), "0.0000000000000000000000000002"},
        {D("1.000000000000000000000000000050000001"), "1.0000000000000000000000000001"},
        {D("2.5").Round(), "2"},
        {D("-2.675").Round(2), "-2.68"},
        {D("-2.1").Floor(), "-3"},
        {D("-2.9").Ceiling(), "-2"},
        {D("2.001").Ceiling(), "3"},
        {Decimal(0.1f), "0.1"},
        {Decimal(-1234.56789f), "-1234.568"},
        {Decimal(1e20), "100000000000000000000"},
        {Decimal(1e-40).Truncate(), "0"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(value.ToString(), text);
    // ToString rounds this tie away from zero, where rounding to even would give 0.98.
    EXPECT_EQ(D("0.985").ToString(2), "0.99");
    EXPECT_EQ(D("5").ToString(2), "5.00");
    EXPECT_EQ(D("-0.99").ToDouble(), -0.99);
}

TEST(Decimal, ComparesByValue) {
    EXPECT_EQ(D("1.50"), D("1.5"));
    EXPECT_EQ(Decimal::FromBits({0, 0, 0, 0x8000'0000}), 0);
    EXPECT_LT(D("-2"), D("-1.99"));
    EXPECT_LT(D("-2"), D("2"));
    EXPECT_GT(D(Largest), D("0.0000000000000000000000000001"));
}

TEST(Decimal, RefusesWhatDoesNotFit) {
    EXPECT_THROW(D(Largest) + D("0.5"), std::overflow_error);
    EXPECT_THROW(D(Largest) / D("0.0000000000000000000000000001"), std::overflow_error);
    EXPECT_THROW(Decimal(1) / 0, std::domain_error);
    EXPECT_THROW(Decimal(1e29), std::overflow_error);
    EXPECT_THROW(D("9223372036854775808").ToLong(), std::overflow_error);
    // The fraction is dropped before the range is checked, so this still fits.
    EXPECT_EQ(D("-9223372036854775808.9").ToLong(), std::numeric_limits<std::int64_t>::min());
}

TEST(Decimal, ConvertsToAndFromItsWords) {
    // The first three words hold the digits, lowest first; the last holds the sign in its top bit
    // and the scale from bit 16. So 15 with scale 1 and the sign set is -1.5.
    EXPECT_EQ(D("-1.5").Bits(), (Decimal::Words{15, 0, 0, 0x8001'0000}));
    const Decimal::Words words{1, 2, 3, 0x0002'0000};
    EXPECT_EQ(Decimal::FromBits(words).ToString(), "553402322297185894.41");
    EXPECT_EQ(Decimal::FromBits(words).Bits(), words);
    EXPECT_THROW(Decimal::FromBits({0, 0, 0, 29 << 16}), std::invalid_argument);
    EXPECT_THROW(Decimal::FromBits({0, 0, 0, 1}), std::invalid_argument);
}

} // namespace
} // namespace Mevo
