/*
 * Checks the conversion of text from the order in which it is read to the order in which it is
 * drawn from left to right, with Arabic letters replaced by their joined forms. Expected strings
 * therefore begin with what is read last, while numbers and Latin runs keep their own direction.
 * The table covers the default settings; the tests after it cover the two flags and the colour
 * tags.
 */
#include "localization/arabic/arabic_shaper.h"

#include <gtest/gtest.h>

namespace Mevo {
namespace {

// Escapes throughout, because an editor would reorder the letters themselves.
const std::string Bayt = "\u0628\u064A\u062A";
// Final teh, medial yeh and initial beh: the word from its left end.
const std::string ShapedBayt = "\uFE96\uFEF4\uFE91";

// Lines are reversed one by one and keep their order. Brackets swap their shapes as they change
// places, so a bracketed word still opens on the left. Colour tags come in mirrored, the closing
// one first, and leave in the usual form with the opening one in front.
TEST(ArabicShaper, JoinsAndReverses) {
    const struct {
        const char* what;
        std::string logical, visual;
    } cases[] = {
        {"lone letters", "\u0628 \u062A", "\u062A \u0628"},
        {"initial, medial and final", Bayt, ShapedBayt},
        {"after a letter that does not join", "\u0622\u0628\u062A", "\uFE96\uFE91\u0622"},
        {"around hamza", "\u0628\u0621\u0628\u062A", "\uFE96\uFE91\u0621\u0628"},
        {"Persian letters", "\u067E\u06AF\u0698\u0686", "\u0686\uFB8B\uFB95\uFB58"},
        {"lam-alef alone", "\u0644\u0627", "\uFEFB"},
        {"lam-alef within a word", "\u0633\u0644\u0623\u0645", "\u0645\uFEF8\uFEB3"},
        {"marks", "\u0628\u064E\u064A\u0652\u062A", ShapedBayt},
        {"digits", Bayt + " 123 \u0628", "\u0628 \u0661\u0662\u0663 " + ShapedBayt},
        {"an Arabic percent sign", Bayt + " 25\u066A", "\u066A\u0662\u0665 " + ShapedBayt},
        {"an Arabic comma after a date", Bayt + " 31/03/2024\u060C \u0628",
         "\u0628 \u060C\u0663\u0661/\u0660\u0663/\u0662\u0660\u0662\u0664 " + ShapedBayt},
        {"a Latin run", Bayt + " OK go \u0628", "\u0628 OK go " + ShapedBayt},
        {"brackets", "(" + Bayt + ")", "(" + ShapedBayt + ")"},
        {"a number in brackets", "\u0628 (1) \u0628", "\u0628 (\u0661) \u0628"},
        {"a Latin word in brackets", Bayt + " (OK) \u0628", "\u0628 (OK) " + ShapedBayt},
        {"brackets before punctuation", "\u0628 (12)!", "!(\u0661\u0662) \u0628"},
        {"a Latin phrase with brackets", "Ol\u00E1 (Brasil)", "Ol\u00E1 (Brasil)"},
        {"a label before a number", "\u0628: 5", "\u0665 :\u0628"},
        {"teh marbuta before a letter", "\u0628\u0629\u0628", "\u0628\uFE94\uFE91"},
        {"teh marbuta before a digit",
         "\u0628\u0629"
         "1",
         "\u0661\uFE94\uFE91"},
        {"teh marbuta before a Latin letter", "\u0628\u0629x", "x\uFE94\uFE91"},
        {"adjacent punctuation", Bayt + "!? \u0628", "\u0628 ?!" + ShapedBayt},
        {"an emoji", Bayt + " \U0001F3E0", "\U0001F3E0 " + ShapedBayt},
        {"lines", Bayt + "\n\n\u0628", ShapedBayt + "\n\n\u0628"},
        {"a colour tag", "\u0628 >/color< " + Bayt + " 12 >color=#00FF19<",
         "<color=#00FF19> 12 " + ShapedBayt + " </color> \u0628"},
    };
    // The label names the failing case, as the escapes are hard to tell apart in a message.
    for (const auto& each : cases) EXPECT_EQ(ArabicShaper::Fix(each.logical), each.visual) << each.what;
}

// Reversal puts the marks before their letter: beh, shadda, fatha becomes fatha, shadda, beh.
TEST(ArabicShaper, CanKeepMarksAndWesternDigits) {
    EXPECT_EQ(ArabicShaper::Fix("\u0628\u0651\u064E\u062A 12", true, false), "12 \uFE96\u064E\u0651\uFE91");
}

// Four letters carry eight marks, which the default drops. A tag position counted with the marks
// would be eight characters off afterwards.
TEST(ArabicShaper, FindsAColourTagBehindMarks) {
    const std::string marked = "\u0628\u064E\u0651\u0628\u064E\u0651\u0628\u064E\u0651\u0628\u064E\u0651";
    EXPECT_EQ(ArabicShaper::Fix(">/color< " + marked + " >color=#001122<"),
              "<color=#001122> \uFE90\uFE92\uFE92\uFE91 </color>");
}

TEST(ArabicShaper, AColourTagDoesNotReachIntoTheNextText) {
    EXPECT_EQ(ArabicShaper::Fix(">/color< 1 >color=#000000<"), "<color=#000000> 1 </color>");
    // Digits between colour tags stay Western, so a state left over from the call above would show
    // as an unconverted 1.
    EXPECT_EQ(ArabicShaper::Fix("1"), "\u0661");
}

} // namespace
} // namespace Mevo
