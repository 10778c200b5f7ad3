/*
 * Checks single amounts and ordered sets of currencies: how they are read from text, calculated
 * with, compared and stored. Sets are often compared through ToString, because the order of their
 * names is part of the result. Tests that expect warnings or problems run on EngineTest, which
 * lets them take what was logged.
 */
#include "core/text/parsing_utils.h"
#include "engine/support/engine_test.h"
#include "persistence/storage/storage_dictionary.h"
#include "values/currencies.h"
#include "values/parse_utils.h"

#include <gmock/gmock.h>

#include <limits>

namespace Mevo {
namespace {

using enum CurrencyType;

// Throws when the text cannot be read, so a mistyped set fails its test instead of passing as an
// empty one.
Currencies Set(std::string_view text) {
    return Currencies::TryParse(text).value();
}

TEST(Currency, ReadsOneNameAndOneAmount) {
    EXPECT_EQ(Currency::TryParse("gold, 25"), Currency(Gold, 25));
    EXPECT_EQ(Currency::TryParse(""), Currency("", 0));
    EXPECT_EQ(Currency::TryParse(" gold,5"), Currency(" gold", 5));
    // The comma is the separator, so "gold,1,000" has three parts and is refused instead of being
    // read as a thousand.
    for (const char* text : {"gold", "gold,", "gold,x", "gold,1,000"}) EXPECT_FALSE(Currency::TryParse(text)) << text;
}

TEST(Currency, ArithmeticTruncatesAndKeepsTheName) {
    const Currency seven(Gold, 7);
    const Decimal half = ParsingUtils::ParseDecimal("0.5");
    // Fractions are cut towards zero: -7 * 0.5 is -3.5 and becomes -3, not -4. Dividing by a whole
    // 0 gives 0. A float factor is applied in float precision, which cannot hold 16,777,217 (2^24
    // + 1), so even a factor of 1 gives 16,777,216. Cap lowers 7 to 5 but does not raise it to 9.
    const std::pair<Currency, std::int64_t> cases[] = {
        {-seven, -7},       {seven + seven, 14}, {seven - 9, -2},     {9 - seven, -2},
        {seven * 3, 21},    {seven * 0.5f, 3},   {-seven * 0.5f, -3}, {seven / 2.0f, 3},
        {-seven / 2, -3},   {2 / seven, 3},      {seven / 0, 0},      {half * seven, 3},
        {seven / half, 14}, {seven.Cap(5), 5},   {seven.Cap(9), 7},   {Currency(Gold, 16'777'217) * 1.0f, 16'777'216},
    };
    for (const auto& [result, amount] : cases) EXPECT_EQ(result, Currency(Gold, amount));

    EXPECT_THROW(seven + Currency(Cash, 1), std::invalid_argument);
    // Two currencies without a name are refused too, although their names are equal.
    EXPECT_THROW(Currency() - Currency(), std::invalid_argument);
}

TEST(Currency, OverflowStopsAtTheLimit) {
    const Currency most(Cash, std::numeric_limits<std::int64_t>::max());
    // Results beyond 64 bits stay at the largest amount instead of wrapping round to a negative
    // one. Dividing by 0.0f also ends there, unlike dividing by a whole 0.
    for (const Currency& result : {most + 1, most * 2, most * 4.0f, most / 0.0f, most * Decimal(3)})
        EXPECT_EQ(result, most);
}

TEST(Currency, Shortfall) {
    EXPECT_EQ(Currency(Cash, 50).MissingCurrency({Cash, 80}), Currency(Cash, 30));
    // Having 10 more than needed is a shortfall of 0, not of -10.
    EXPECT_EQ(Currency(Cash, 90).MissingCurrency({Cash, 80}), Currency(Cash, 0));
    EXPECT_FALSE(Currency(Cash, 80).IsMissingCurrency({Cash, 80}));
    EXPECT_TRUE(Currency(Cash, 79).IsMissingCurrency({Cash, 80}));
    // Another currency covers nothing, however much of it there is.
    EXPECT_TRUE(Currency(Gold, 99).IsMissingCurrency({Cash, 80}));
}

TEST(Currencies, ReadsPairsInTheirFirstOrder) {
    // Spaces around names are dropped here. The second gold replaces the amount of the first, 5
    // becoming 6, but keeps its place before cash.
    EXPECT_EQ(Set("gold ,5,cash,100, gold,6").ToString(), "{gold:6,cash:100}");
    EXPECT_EQ(Set("").ToString(), "{}");
    for (const char* text : {"cash", "cash,100,gold", "cash,abc"}) EXPECT_FALSE(Currencies::TryParse(text)) << text;
}

TEST(Currencies, OperationsKeepTheirOrder) {
    const auto ceiling = [](const Decimal& value) { return value.Ceiling().ToLong(); };
    // Subtracting a name that is not held adds it below zero. The constructor adds up repeated
    // names, 1 + 3 = 4, while FromEntries keeps the last, 3, and leaves out zeros. Of the
    // shortfalls, cash lacks 80 - 50 = 30, and xp is left out because 9 covers 1. Cap follows the
    // names and order of the limits, so gold is dropped and xp appears with 0.
    const std::pair<Currencies, std::string> cases[] = {
        {Set("cash,100") - Set("gold,5,cash,1"), "{cash:99,gold:-5}"},
        {Set("gold,1") + Currency(XP, 0), "{gold:1,xp:0}"},
        {Currencies{{Gold, 1}, {Cash, 2}, {Gold, 3}}, "{gold:4,cash:2}"},
        {Currencies::FromEntries({{Gold, 1}, {XP, 0}, {"Cash", 2}, {Gold, 3}}), "{gold:3,cash:2}"},
        {1.5f * Set("gold,3,cash,-3"), "{gold:4,cash:-4}"},
        {Set("gold,7") / Decimal(2), "{gold:3}"},
        {Currencies::Multiply(Set("gold,3"), Decimal(0.5), ceiling), "{gold:2}"},
        {Set("cash,50,xp,9").MissingCurrencies(Set("wood,2,xp,1,cash,80,gold,0")), "{wood:2,cash:30}"},
        {Set("cash,500,gold,3").Cap(Set("xp,4,cash,200")), "{xp:0,cash:200}"},
        {Set("cash,5,xp,1,gold,3").Filter([](const auto& name, auto) { return name != "xp"; }), "{cash:5,gold:3}"},
    };
    for (const auto& [result, expected] : cases) EXPECT_EQ(result.ToString(), expected);
    // FromEntries takes "Cash" above but not "gold": a name given as text must be spelt with its
    // capital.
    EXPECT_THROW(Currencies::FromEntries({{"gold", 1}}), std::invalid_argument);
}

TEST(Currencies, ANameThatHoldsNothingIsStillHeld) {
    const Currencies none(Cash, 0);
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_TRUE(none.ContainsOnly(Cash));
    // Gold counts as held even at 0, so this set is not only cash.
    EXPECT_FALSE(Set("cash,1,gold,0").ContainsOnly(Cash));
    EXPECT_TRUE(none.ContainsOnly(std::vector<std::string>{"gold", "cash"}));
    EXPECT_FALSE(none.ContainsOnly(std::vector<std::string>{"gold"}));
    // Gold is not compared with a set that does not name it. Once a set holding gold at 0 is
    // given, the 2 counts as a change.
    EXPECT_FALSE(Set("gold,2").HasChanged(none));
    EXPECT_TRUE(Set("gold,2").HasChanged(none, Set("gold,0")));
}

TEST(Currencies, AreStoredUnderTheirKeysInOrder) {
    // Nine thousand million does not fit into 32 bits, and the wood at 0 must be stored as well.
    const Currencies held = Set("gold,5,wood,0,cash,9000000000");
    const StorageDictionary stored = held.Serialize();
    EXPECT_THAT(stored.GetDictionary<std::int64_t>("Currencies").Keys(), testing::ElementsAre("gold", "wood", "cash"));
    EXPECT_EQ(Currencies(stored), held);

    const StorageDictionary one = Currency(Gold, 5).Serialize();
    EXPECT_EQ(one.Get<std::string>("Name"), "gold");
    EXPECT_EQ(one.Get<std::int64_t>("Amount"), 5);
    EXPECT_EQ(Currency(one), Currency(Gold, 5));
    EXPECT_EQ(Currency(StorageDictionary()), Currency("unknown", 0));
}

using StoredCurrencies = EngineTest;

TEST_F(StoredCurrencies, AnAmountBelowNothingIsReadAsNothingWithAWarning) {
    StorageDictionary amounts;
    amounts.Set("cash", std::int64_t{-1});
    // The lowest 64-bit value has no positive counterpart, so it is the extreme case for handling
    // a negative amount.
    amounts.Set("gold", std::numeric_limits<std::int64_t>::min());
    amounts.Set("wood", std::int64_t{3});
    StorageDictionary stored;
    stored.Set("Currencies", amounts);
    EXPECT_EQ(Currencies(stored), Set("cash,0,gold,0,wood,3"));
    EXPECT_THAT(TakeLog(LogLevel::Warning),
                testing::ElementsAre("The stored cash of -1 cannot be used; it is read as 0.",
                                     testing::StartsWith("The stored gold of -9223372036854775808 cannot be used")));
}

using CurrencyNames = EngineTest;

TEST_F(CurrencyNames, ParseOnlyInLowerCase) {
    CurrencyType type = XP;
    EXPECT_TRUE(ParseUtils::ParseCurrencyType("gold", type));
    EXPECT_EQ(type, Gold);
    EXPECT_FALSE(ParseUtils::ParseCurrencyType("Gold", type));
    // A failed parse still overwrites the result, from gold to cash, so callers must look at the
    // returned value.
    EXPECT_EQ(type, Cash);
    EXPECT_THAT(TakeProblems(), testing::ElementsAre("Gold cannot be parsed to a CurrencyType."));
}

} // namespace
} // namespace Mevo
