/*
 * Checks how balance text becomes typed values. The parser splits lines into keys and values,
 * CombinedPropertiesDictionary merges a resource with overrides, and BaseProperties converts a
 * value by the type asked for. Problems are logged and the tests collect them, while some lookups
 * throw instead.
 */
#include "core/text/strings.h"
#include "engine/files/resources.h"
#include "engine/support/engine_test.h"
#include "properties/base_properties.h"
#include "properties/files/combined_properties_dictionary.h"

#include "core/numbers/decimal.h"

#include <gmock/gmock.h>

namespace Mevo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

class BalanceText : public EngineTest {
protected:
    static CombinedPropertiesDictionary Read(std::string text, PropertyMap overrides = {}) {
        // The name must match the "test" and 3 passed below, or the dictionary would not find this
        // text.
        Resources::Override("test.v3.properties", std::move(text));
        return {"test", 3, std::move(overrides)};
    }

    template <class T>
    static T ValueOf(std::string text, T defaultValue = {}) {
        const PropertiesDictionary dictionary(PropertyMap{{"a.x", std::move(text)}});
        return BaseProperties(dictionary, "a").GetProperty<T>("x", defaultValue);
    }
};

// A line is a comment only if '#' is its very first character, so " #c=3" gives the key "#c". The
// first '=' splits the line and both sides are trimmed, which leaves "x = y" for d. Lines without
// '=' vanish, an empty key is kept, and the last of two equal keys wins.
TEST_F(BalanceText, LinesAreEntriesCommentsOrNothing) {
    EXPECT_EQ(Parser::ParsePropertyFileFormat("a = 1\n#b=2\n #c=3\n\nnoise\nd = x = y \r\n=e\na=4\n"),
              (PropertyMap{{"a", "4"}, {"#c", "3"}, {"d", "x = y"}, {"", "e"}}));
}

TEST_F(BalanceText, OverridesChangeOnlyUnmarkedKeysOfTheResource) {
    for (const char* lineEnd : {"\n", "\r\n"}) {
        // The marked 2 beats both the plain 1 and the override 9, whichever line comes first. The
        // override of a.z is dropped because the resource has no such key.
        for (const char* text : {"a.x=1\n[NotOverridable]a.x=2\na.y=3\n", "[NotOverridable]a.x=2\na.x=1\na.y=3\n"}) {
            const auto balance =
                Read(Strings::Replace(text, "\n", lineEnd), {{"a.x", "9"}, {"a.y", "7"}, {"a.z", "5"}});
            EXPECT_EQ(balance.GetValue("a.x"), "2");
            EXPECT_EQ(balance.GetValue("a", "y"), "7");
            EXPECT_EQ(balance.TryGetValue("a.z"), nullptr);
            EXPECT_FALSE(balance.HasFullKey("[NotOverridable]a.x"));
            EXPECT_THROW(balance.GetValue("a.z"), std::out_of_range);
        }
    }
}

// Base keys follow the resource's order, with the marker stripped. The override adds a in its own
// place and takes d out, while e is absent from the resource and stays out.
TEST_F(BalanceText, ObjectsKeepTheirPlaceWhenMarkedOrRetyped) {
    const auto balance = Read("c.type=community\n[NotOverridable]b.type=community\na.type=residential\nd.type="
                              "community\n[NotOverridable]loose=1",
                              {{"a.type", "community"}, {"d.type", "residential"}, {"e.type", "community"}});
    EXPECT_THAT(balance.GetBaseKeysByKeyValue("type", "community"), ElementsAre("c", "b", "a"));
    EXPECT_FALSE(balance.HasBaseKey("[NotOverridable]b"));
    EXPECT_TRUE(balance.HasFullKey("loose"));
    EXPECT_FALSE(balance.HasBaseKey("loose"));
}

TEST_F(BalanceText, AMissingResourceIsAnEmptyBalance) {
    EXPECT_FALSE(CombinedPropertiesDictionary("absent", 2, {{"a.x", "1"}}).HasData());
    EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr("absent.properties")));
}

TEST_F(BalanceText, SetsAndMatrices) {
    // Elements are not trimmed, so " a" keeps its space, and the empty element counts as one.
    EXPECT_THAT(Parser::ParseSet("b, a,,b"), ElementsAre("", " a", "b"));
    // The line break at the end opens a third, empty row, and rows are filled with zeros to the
    // width of 3. The row "x,y" logs x alone and stays zero.
    EXPECT_EQ(Parser::ParseCSVMatrix("1,,3\nx,y\n", true),
              (std::vector<std::vector<int>>{{1, 0, 3}, {0, 0, 0}, {0, 0, 0}}));
    EXPECT_THAT(TakeProblems(), ElementsAre("Failed to parse value in csv file; x is not a number"));
    EXPECT_THROW(Parser::ParseCSVMatrix("1\n2,3", false), std::out_of_range);
}

// A comma groups thousands in a single number but separates elements in a list, so "1,000" is 1000
// or the elements 1 and 0. Number lists ignore text outside the brackets and skip empty elements.
// "[]" is a valid empty list, so the default 7 is not used.
TEST_F(BalanceText, TheRequestedTypeDecidesTheGrammar) {
    EXPECT_TRUE(ValueOf<bool>(" TRUE "));
    EXPECT_EQ(ValueOf<int>("1,000"), 1000);
    EXPECT_THAT(ValueOf<std::vector<int>>("1,000"), ElementsAre(1, 0));
    EXPECT_EQ(ValueOf<std::int64_t>("5.0-"), -5);
    EXPECT_EQ(ValueOf<Decimal>("1,000.10").ToString(), "1000.10");
    EXPECT_THAT(ValueOf<std::vector<float>>("x[1e2, .5,,]y"), ElementsAre(100, 0.5f));
    EXPECT_THAT(ValueOf<std::vector<std::string>>("[a, b]"), ElementsAre("a", " b"));
    EXPECT_THAT(ValueOf<std::vector<int>>("[]", {7}), IsEmpty());
}

TEST_F(BalanceText, AMalformedValueLogsAndGivesTheDefault) {
    // 3000000000 is a well-formed number but exceeds the int maximum of 2147483647.
    for (const char* text : {"5.5", "1e3", "3000000000", ""}) EXPECT_EQ(ValueOf<int>(text, 7), 7) << text;
    for (const char* text : {"[1", "1]", "]1[", "1.0"})
        EXPECT_THAT(ValueOf<std::vector<int>>(text, {7}), ElementsAre(7));
    EXPECT_TRUE(ValueOf<bool>("no", true));

    const auto errors = TakeProblems();
    // Four integers, four lists and one bool make nine errors, so index 4 is the first list.
    ASSERT_EQ(errors.size(), 9);
    EXPECT_THAT(errors[0], StartsWith("Failed to parse property 'a.x = 5.5' as int : "));
    EXPECT_EQ(errors[4], "Failed to parse property 'a.x = [1' as list of int : Unable to parse array");
}

TEST_F(BalanceText, AbsenceIsLoggedUnlessOptional) {
    const auto balance = Read("a.x=1,000");
    const BaseProperties object(balance, "a");
    EXPECT_EQ(object.GetProperty("x", 0), 1000);
    EXPECT_EQ(object.GetProperty<std::string>("x", ""), "1,000");
    EXPECT_EQ(object.GetProperty("y", 4), 4);
    EXPECT_EQ(object.GetProperty("y", 5), 5);
    // The optional flag keeps this lookup out of the log, which leaves the two lines for y.
    EXPECT_EQ(object.GetProperty("z", 6, true), 6);
    EXPECT_EQ(TakeLog(LogLevel::Info),
              std::vector<std::string>(2, "Property of type int with key a.y does not exist."));

    EXPECT_EQ(BaseProperties(balance, "b").Type(), "");
    EXPECT_THAT(TakeProblems(), ElementsAre("Properties does not have a base key 'b'"));
}

} // namespace
} // namespace Mevo
