/*
 * Checks the text helpers on small inputs whose results are written out in full. They cover
 * trimming, splitting and formatting, and the conversions to and from UTF-16, Base64 and URL
 * escapes. Malformed input meets two policies: formats and Base64 throw a FormatError, while UTF-8
 * conversion puts in U+FFFD and URL unescaping leaves a broken escape as it stands.
 */
#include "core/text/strings.h"

#include "core/text/base64.h"
#include "core/text/format_error.h"
#include "core/text/url.h"
#include "core/text/utf8.h"

#include <gtest/gtest.h>

namespace Mevo {
namespace {

using Pieces = std::vector<std::string_view>;

TEST(Strings, TrimsSplitsAndReplaces) {
    EXPECT_EQ(Strings::Trim("\u00A0 \tvoilà\u2003\n"), "voilà");
    EXPECT_EQ(Strings::Trim("a \x80"), "a \x80");
    EXPECT_EQ(Strings::Trim("[[]]", "[]"), "");
    EXPECT_EQ(Strings::Split(",a,,b,", ','), (Pieces{"", "a", "", "b", ""}));
    EXPECT_EQ(Strings::SplitAny(",a;,b,", ",;", Strings::Empty::Drop), (Pieces{"a", "b"}));
    // A \r\n is one break but \n\r is two, hence the empty piece, and the last break opens no
    // further line.
    EXPECT_EQ(Strings::Lines("a\r\nb\n\rc\n"), (Pieces{"a", "b", "", "c"}));
    EXPECT_EQ(Strings::Replace("a-a", "a", "aa"), "aa-aa");
    EXPECT_EQ(Strings::ToLower("ÉIsland_1"), "Éisland_1");
}

TEST(Strings, FillsAFormatOrRefusesIt) {
    const std::string arguments[] = {"é", "{1}"};
    // Arguments go in as they are, so the {1} inside one isn't filled again. The width counts
    // characters: é takes two bytes yet gets two spaces to reach 3.
    EXPECT_EQ(Strings::Format("{1} {{{0}}} [{0,3}|{0,-2:N0}]", arguments), "{1} {é} [  é|é ]");
    for (const auto* format : {"{2}", "{", "}", "{0", "{}", "{-0}", "{a}", "{0,}", "{0}}"}) {
        EXPECT_THROW(Strings::Format(format, arguments), FormatError) << format;
    }
}

TEST(Utf8, ConvertsAndReplacesWhatIsInvalid) {
    EXPECT_EQ(Utf8::ToUtf16("aé€😀"), u"aé€😀");
    EXPECT_EQ(Utf8::FromUtf16(u"aé€😀"), "aé€😀");
    EXPECT_EQ(Utf8::FromUtf16(std::u16string{0xD83D, 'a'}), "\uFFFDa");
    EXPECT_EQ(Utf8::Sanitize("\xC0\xAFé\xE2\x82"), "\uFFFD\uFFFDé\uFFFD");
}

TEST(Base64, CodesEveryPaddingAndRefusesMalformedText) {
    const std::pair<std::vector<std::uint8_t>, std::string_view> cases[] = {
        {{}, ""}, {{0xFF}, "/w=="}, {{0x7B, 0}, "ewA="}, {{0xFB, 0xEF, 0xBE, 1, 2, 3}, "++++AQID"}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Base64::Encode(bytes), text);
        EXPECT_EQ(Base64::Decode(std::string(text) + "\r\n"), bytes);
    }
    for (const auto* text : {"ewA", "e=wA", "e===", "ew-="}) EXPECT_THROW(Base64::Decode(text), FormatError) << text;
}

TEST(Url, EscapesAndUnescapes) {
    EXPECT_EQ(Url::Escape("Player é/&~"), "Player%20%C3%A9%2F%26~");
    EXPECT_EQ(Url::Unescape("a+%c3%A9%2x%4"), "a é%2x%4");
}

} // namespace
} // namespace Mevo
