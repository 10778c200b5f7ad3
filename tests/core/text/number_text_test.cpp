/*
 * Checks how text is read as numbers and numbers are written as text, whatever locale the process
 * is in. The fixture exchanges the comma and the point in the global C++ locale before each test
 * body and puts the old locale back afterwards. The tests set the parsers that throw beside those
 * that return an empty optional, and tell text outside the grammar from values outside the type's
 * range.
 */
#include "core/text/parsing_utils.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <locale>

namespace Mevo {
namespace {

using namespace ParsingUtils;

// Every test here runs under a locale that writes 1.000,5.
class NumberText : public testing::Test {
protected:
    ~NumberText() override { std::locale::global(_previous); }

private:
    struct CommaDecimal : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };

    // The initialiser installs the new locale and keeps the one it replaced, which the destructor
    // needs. The new locale owns the facet and deletes it.
    std::locale _previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
};

TEST_F(NumberText, ReadsTheGeneralGrammar) {
    // A comma after the first digit is skipped wherever it stands, so 1,5 reads as 15, and a
    // fraction of zeros still makes an integer.
    const std::pair<std::string_view, int> cases[] = {
        {"42-", -42},    {" \t42\v\r", 42}, {"+7", 7}, {"1,0,00", 1000}, {"1,5", 15},
        {"120.00", 120}, {"5.", 5},         {".0", 0}, {"007", 7},       {"-2147483648", INT32_MIN},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(TryParseInt(text), value) << text;
        EXPECT_EQ(TryParseDouble(text), value) << text;
        EXPECT_EQ(TryParseDecimal(text), value) << text;
    }
    EXPECT_EQ(ParseDouble("0.125"), 0.125);
    EXPECT_EQ(ParseFloat("1,000.1-"), -1000.1f);
    EXPECT_EQ(ParseFloat("0." + std::string(60, '0') + "1"), 0);
    EXPECT_EQ(ParseUInt("-0"), 0u);
    EXPECT_EQ(ParseDouble(" -Infinity "), -INFINITY);
    EXPECT_TRUE(std::isnan(ParseFloat("NaN")));
}

TEST_F(NumberText, IgnoresTheCLibrarysLocaleToo) {
    std::string folder = testing::TempDir() + "tarnholm-locale-XXXXXX";
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    ASSERT_EQ(std::system(("localedef -i de_DE -f ISO-8859-1 '" + folder + "/de_DE'").c_str()), 0);
    // The C library looks here for compiled locales, so this must be set before setlocale is
    // called.
    setenv("LOCPATH", folder.c_str(), 1);
    std::setlocale(LC_NUMERIC, "de_DE");

    // Shows that the locale took effect; under the C locale the checks below would prove nothing.
    EXPECT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(TryParseInt("42-"), -42);
    EXPECT_EQ(TryParseDouble("1e3"), std::nullopt);
    EXPECT_EQ(TryParseDouble("0.125"), 0.125);
    EXPECT_EQ(ToInvariantString(0.125), "0.125");

    std::setlocale(LC_NUMERIC, "C");
    unsetenv("LOCPATH");
    std::filesystem::remove_all(folder);
}

TEST_F(NumberText, TellsMalformedTextFromOverflow) {
    for (const auto* text : {"", " ", "1e3", "+-42", "-42-", ",1", "1.0,0", ".", "-", "(1)", "0x1", "1 2", "nan"}) {
        EXPECT_THROW(ParseLong(text), FormatError) << text;
        EXPECT_EQ(TryParseDouble(text), std::nullopt) << text;
    }
    // A fraction other than zero is good grammar that a long can't hold, so it counts as overflow.
    EXPECT_THROW(ParseLong("12.5"), std::overflow_error);
    EXPECT_THROW(ParseLong("0.01"), std::overflow_error);
    EXPECT_THROW(ParseInt("2147483648"), std::overflow_error);
    EXPECT_THROW(ParseUInt("-1"), std::overflow_error);
    EXPECT_THROW(ParseFloat(std::string(40, '9')), std::overflow_error);
    EXPECT_THROW(ParseDecimal(std::string(29, '9')), std::overflow_error);
}

TEST_F(NumberText, FollowsTheChosenGrammar) {
    EXPECT_EQ(TryParseNumber<double>("-1.5E+3", FloatingGrammar), -1500);
    EXPECT_EQ(TryParseNumber<double>("1e-99999999999", FloatingGrammar), 0);
    for (const auto* text : {"1e", "1e99999999999", "1,000", "1-"}) {
        EXPECT_EQ(TryParseNumber<double>(text, FloatingGrammar), std::nullopt) << text;
    }
    EXPECT_EQ(TryParseNumber<int>("5.0", IntegerGrammar), std::nullopt);
}

TEST_F(NumberText, WritesTheGeneralForm) {
    // Fifteen significant digits are kept, and the exponent form takes over at 1e15 and below
    // 1e-4.
    const std::pair<double, std::string_view> cases[] = {
        {0.1, "0.1"},
        {1e14, "100000000000000"},
        {1e15, "1E+15"},
        {1e-4, "0.0001"},
        {1e-5, "1E-05"},
        {-0.0, "0"},
        {NAN, "NaN"},
        {1.0 / 3, "0.333333333333333"},
        {123456789012345678.0, "1.23456789012346E+17"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(ToInvariantString(value), text);
    // Widened to double, 0.1f would print as 0.100000001490116, so a float needs its own
    // precision.
    EXPECT_EQ(ToInvariantString(0.1f), "0.1");
}

} // namespace
} // namespace Mevo
