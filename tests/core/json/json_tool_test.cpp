/*
 * Fixes what the JSON reader forgives, what it refuses, how deep it goes and how the writer spells
 * its output.
 */
#include "core/json/json_tool.h"

#include <gtest/gtest.h>

namespace Mevo::Json {
namespace {

TEST(JsonTool, ReadsLeniently) {
    // Commas may be missing or doubled, a repeated key takes its last value, text after a complete
    // value is ignored, an unknown escape vanishes, and 5- reads as -5.
    const std::pair<std::string_view, Value> cases[] = {
        {"[1 2]", Array{1, 2}},
        {" [,1,,2,]", Array{1, 2}},
        {R"({"b":1 "a":{},"b":null})", Object{{"b", nullptr}, {"a", Object{}}}},
        {R"({1a":2})", Object{{"a", 2}}},
        {"true1", true},
        {"[5-,1e3,-.5,falsenull]", Array{-5, 1000, -0.5, false, nullptr}},
        {R"("a\xb\é\/\n\u 41 é\uD83D\ude00")", "ab/\nAé😀"},
    };
    for (const auto& [text, value] : cases) {
        bool success = false;
        EXPECT_EQ(Encode(Decode(text, success)), Encode(value));
        EXPECT_TRUE(success) << text;
    }
}

TEST(JsonTool, FailsOnMalformedText) {
    const auto expectFailure = [](std::string_view text, const Value& result) {
        // Starts at the opposite of what is expected, so Decode has to set it.
        bool success = true;
        EXPECT_EQ(Decode(text, success), result) << text;
        EXPECT_FALSE(success) << text;
    };
    for (const auto* text : {"", "\f1", "]", "[1", "[1}", "[-]", "{a:1}", R"({"a" 1})", R"({"a":})", R"({"a":1)", "\"a",
                             R"("\)", R"("\u12")", R"(["\u12xy"])"}) {
        expectFailure(text, nullptr);
    }
    // The result alone does not tell failure: a bad number gives 0 and a bad escape can give an
    // empty string.
    for (const auto* text : {"-", "1.2.3", "1e999"}) expectFailure(text, 0);
    expectFailure(R"("a\u12xy")", "");
}

TEST(JsonTool, BoundsNesting) {
    const auto decodes = [](std::string_view open, char close, std::size_t depth) {
        std::string text;
        for (std::size_t i = 0; i < depth; ++i) text += open;
        return !Decode(text + "1" + std::string(depth, close)).IsNull();
    };
    EXPECT_TRUE(decodes("[", ']', 512));
    EXPECT_FALSE(decodes("[", ']', 513));
    EXPECT_TRUE(decodes(R"({"a":)", '}', 512));
    // Nesting far past the limit of 512 has to be refused rather than exhaust the stack.
    EXPECT_FALSE(decodes(R"({"a":)", '}', 100'000));
}

TEST(JsonTool, WritesAscii) {
    enum class Colour { Red = 3 };
    EXPECT_EQ(Encode(Object{{"a", Colour::Red}, {"b", Array{true, nullptr, 1e15, Array{}, Object{}}}}),
              R"({"a":3, "b":[true, null, 1E+15, [], {}]})");
    // Characters past U+FFFF become a surrogate pair; DEL is escaped, the slash is not.
    EXPECT_EQ(Encode("\"\\/\b\t\n\f\r\x01\x7Fé😀"), R"("\"\\/\b\t\n\f\r\u0001\u007f\u00e9\ud83d\ude00")");
}

} // namespace
} // namespace Mevo::Json
