/*
 * Covers the path syntax, the conversions, and the difference between a path that finds nothing,
 * which gives a default or an empty result, and an index that is out of range or used on an
 * object, which throws.
 */
#include "core/json/json_helper.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>

namespace Mevo::Json {
namespace {

TEST(JsonHelper, WalksPaths) {
    const auto rules = JsonHelper(R"({"rules":{"games":[{"id":7},[1,2]],"none":null}})").GetObject("rules");
    ASSERT_TRUE(rules);
    EXPECT_EQ(rules->GetInt("games[0].id", -1), 7);
    // Spare dots and spaces are ignored, and so is a second bracket directly after the first:
    // games[1] is [1,2], [0] does nothing, and [1] gives 2.
    EXPECT_EQ(rules->GetInt(".games[ 1 ][0]..[1]", -1), 2);
    EXPECT_EQ(rules->GetArrayCount("games"), 2);
    EXPECT_EQ(rules->GetArrayCount("none"), 0);
    for (const auto* path : {"games.x", "games[x]", "none[0]", "absent"}) EXPECT_FALSE(rules->GetObject(path)) << path;
    EXPECT_THROW(rules->GetObject("games[2]"), std::out_of_range);
    EXPECT_THROW(rules->GetObject("games[-1]"), std::out_of_range);
    EXPECT_THROW(rules->GetObject("[0]"), TypeError);
    EXPECT_THROW(rules->GetArrayCount("games[0]"), TypeError);
    EXPECT_EQ(JsonHelper("{broken").GetString("a", "default"), "default");
}

TEST(JsonHelper, ConvertsWhatItCanRead) {
    const JsonHelper list(R"([3.9, -1.9, " 42 ", "4.2", 2147483648, -1e99, true, " FALSE"])");
    EXPECT_EQ(list.GetIntArray(""), (std::vector{3, -1, 42, 0, 0, 0, 0, 0}));
    EXPECT_EQ(list.GetInt("[4]", 7), 7);
    EXPECT_EQ(list.GetUInt("[1]", 7), UINT32_MAX);
    EXPECT_EQ(list.GetString("[0]", ""), "3.9");
    EXPECT_FALSE(list.GetBool("[7]", true));
    EXPECT_FALSE(list.GetBool("[0]", false));
}

TEST(JsonHelper, ReadsDoublesInTheDevicesCulture) {
    const JsonHelper text(R"("1.000,5e1")");
    const icu::Locale device = icu::Locale::getDefault();
    UErrorCode status = U_ZERO_ERROR;
    // In German the dot groups digits and the comma marks decimals, so 1000.5e1 is 10005; the
    // other two cannot read the text and give the default.
    for (const auto& [culture, value] : {std::pair{"de_DE", 10005}, {"en_US", -1}, {"fr_FR", -1}}) {
        icu::Locale::setDefault(culture, status);
        EXPECT_EQ(text.GetDouble("", -1), value) << culture;
    }
    // The default locale is shared by the whole process, so later tests would see a changed one.
    icu::Locale::setDefault(device, status);
}

} // namespace
} // namespace Mevo::Json
