/*
 * Lays out text and checks lines, bounds, font size and carets, then draws it through a camera and
 * checks the pixels of the captured screen. Expected widths mostly come from measuring other
 * strings with the same default format, so the tests compare layouts with each other rather than
 * with fixed numbers of a font. The drawing tests go through Show and then InkOf, which tells
 * letter, outline and shadow apart by giving each a colour channel of its own.
 */
#include "engine/text/text_layout.h"

#include "engine/graphics/pictures/texture.h"
#include "engine/graphics/scene/camera.h"
#include "engine/graphics/scene/render_queue.h"
#include "engine/graphics/scene/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/support/engine_test.h"
#include "engine/text/text_mesh.h"

namespace Mevo {
namespace {

class TextLayouts : public EngineTest {
protected:
    static float WidthOf(std::string_view text) { return TextLayout::Measure(text, {}).x; }

    /// Shows the text in the middle of a black screen of 200 by 100 pixels, one for each unit.
    static TextMesh& Show(std::string text, const TextPaint& paint = {}) {
        Screen::SetSize(200, 100);
        // Half of the screen's 100 pixels of height, which makes a unit a pixel.
        SceneObject::Create("Camera").Add<Camera>(50.0f);
        return SceneObject::Create("Text").Add<TextMesh>(std::move(text), 40.0f, paint);
    }

    /// The box around the pixels, from the top left, in which one channel is bright.
    static Rect InkOf(std::uint8_t Pixel::*channel) {
        // Rows count downwards here, so a smaller y is higher on the screen, unlike in the
        // layout's own coordinates.
        const Bitmap picture = Screen::Capture();
        // Inside out, so that the first bright pixel replaces it; it stays so if there is none.
        Rect ink{Vec2(1e6), Vec2(-1e6)};
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                if (picture.At(x, y).*channel > 127) ink = ink.Union(Rect::FromSize(Vec2(x, y), Vec2(1)));
        return ink;
    }
};

TEST_F(TextLayouts, LinesBreakAtFeedsSpacesAndHyphensAndWithinWordsOnlyWhenTheyMust) {
    struct Case {
        std::string_view text;
        std::string_view widest;
        int lines;
    };
    // The box is exactly as wide as `widest`. Spaces at a break take no room, a hyphen stays on
    // the upper line, and five letters in room for two make 2 + 2 + 1. A feed at the end opens one
    // more empty line, hence 4. The narrow no-break space U+202F holds "1 000" together, so the
    // break falls after "a".
    for (const auto& [text, widest, lines] : std::initializer_list<Case>{{"", "", 1},
                                                                         {"town hall", "town hall", 1},
                                                                         {"town  hall", "town", 2},
                                                                         {"town-hall", "town-", 2},
                                                                         {"a\n\nb\n", "b", 4},
                                                                         {"mmmmm", "mm", 3},
                                                                         {"a 1\u202F000", "1\u202F000", 2}}) {
        const TextLayout layout(text, {}, {{0, 0}, {WidthOf(widest), 500}});
        EXPECT_EQ(layout.LineCount(), lines) << text;
        EXPECT_NEAR(layout.Bounds().Width(), WidthOf(widest), 0.01) << text;
    }
    // Even without any width a line takes one character, so the layout comes to an end.
    EXPECT_EQ(TextLayout("abc", {}, {}).LineCount(), 3);
    EXPECT_EQ(TextLayout("town hall", {.wrap = false}, {}).LineCount(), 1);
}

// A word left alone under full lines, as "Zeit!" is, takes company from the line above when the lines can be narrower.
TEST_F(TextLayouts, ALastWordDoesNotStandAloneWhereTheLinesCanBeBalanced) {
    const std::string text = "Ein Vorsprung für deine Stadt, nur für kurze Zeit!";
    // Room for all but the last word: filling each line as far as it goes would leave "Zeit!"
    // alone on the second.
    const float width = WidthOf("Ein Vorsprung für deine Stadt, nur für kurze");
    const TextLayout layout(text, {.anchor = TextAnchor::UpperLeft}, {{0, 0}, {width + 1, 500}});
    EXPECT_EQ(layout.LineCount(), 2);
    // Carets are asked for by byte offset, which is what `find` gives; equal tops mean the same
    // line.
    const auto lineOf = [&](std::string_view word) { return layout.CaretAt(text.find(word)).max.y; };
    EXPECT_EQ(lineOf("kurze"), lineOf("Zeit!"));
    // Where no narrower lines keep their number, the break stays where it was; a paragraph of one word is no orphan.
    EXPECT_EQ(TextLayout("town hall", {}, {{0, 0}, {WidthOf("town"), 500}}).LineCount(), 2);
    EXPECT_EQ(TextLayout("town\nhall", {}, {{0, 0}, {WidthOf("town"), 500}}).Bounds().Width(), WidthOf("town"));
}

// Shaped and reversed for drawing, a right-to-left paragraph begins at its right end, so its top line is taken there.
TEST_F(TextLayouts, AReversedRightToLeftParagraphIsBrokenFromItsRightEnd) {
    const std::string first = "\uFEE3\uFEE4\uFEE2", second = "\uFEE7\uFEE8\uFEE6", third = "\uFE91\uFE92\uFE90";
    // In drawing order the word read first stands last. Breaking from the left would put `third`
    // and `second` on the top line instead.
    const std::string drawn = third + " " + second + " " + first;
    const std::string text = drawn + "\nab cd";
    const float twoWords = WidthOf(second + " " + first);
    const TextLayout layout(text, {.anchor = TextAnchor::UpperRight}, {{0, 0}, {twoWords, 500}});
    EXPECT_EQ(layout.LineCount(), 3);
    EXPECT_NEAR(layout.Bounds().Width(), twoWords, 0.01);
    const auto top = [&](const std::string& word) { return layout.CaretAt(text.find(word)).max.y; };
    EXPECT_EQ(top(first), top(second));
    EXPECT_GT(top(second), top(third));
    EXPECT_GT(top(third), top("ab cd"));
    // The words keep their places on their lines: the third alone, against the right edge.
    EXPECT_NEAR(layout.CaretAt(text.find(third)).min.x, twoWords - WidthOf(third), 0.01);
    EXPECT_EQ(TextLayout(text, {}, {{0, 0}, {WidthOf(drawn), 500}}).LineCount(), 2);
    EXPECT_NEAR(TextLayout::Measure(drawn, {}, twoWords).y, TextLayout::Measure("a\nb", {}).y, 0.01);
}

TEST_F(TextLayouts, NineAnchorsPlaceTheBlock) {
    const Rect box{{-100, 20}, {100, 120}};
    // What the text leaves free of the box; an anchor's part of it is how far the block moves from
    // the bottom left corner.
    const Vec2 room = box.Size() - TextLayout::Measure("Hi", {});
    const std::array<Vec2, 9> parts{
        {{0, 1}, {0.5, 1}, {1, 1}, {0, 0.5}, {0.5, 0.5}, {1, 0.5}, {0, 0}, {0.5, 0}, {1, 0}}};
    // The index serves as the enum's value, so `parts` must keep the enum's order: rows from the
    // top, each from the left.
    for (std::size_t anchor = 0; anchor < parts.size(); ++anchor) {
        const TextLayout layout("Hi", {.anchor = static_cast<TextAnchor>(anchor)}, box);
        EXPECT_LT(glm::distance(layout.Bounds().min, box.min + room * parts[anchor]), 0.01) << anchor;
    }
}

TEST_F(TextLayouts, ShrinkingPrefersASmallerWholeWordAndStopsAtTheMinimum) {
    const TextFormat format{.shrinkToFit = true, .minSize = 10};
    const float width = WidthOf("Lighthouse");
    EXPECT_EQ(TextLayout("Lighthouse", format, {{0, 0}, {width, 100}}).FontSize(), 24);

    // Three quarters of the width ask for three quarters of the size: 24 * 0.75 = 18, or a little
    // less. The box is tall enough for two lines at 24, yet the word must shrink rather than
    // break.
    const TextLayout shrunk("Lighthouse", format, {{0, 0}, {width * 0.75f, 100}});
    EXPECT_EQ(shrunk.LineCount(), 1);
    EXPECT_THAT(shrunk.FontSize(), testing::AllOf(testing::Gt(17), testing::Le(18)));

    // Too small a box even at the least size: the layout stops at 10 and reports that it does not
    // fit.
    const TextLayout hopeless("Lighthouse", format, {{0, 0}, {20, 20}});
    EXPECT_EQ(hopeless.FontSize(), 10);
    EXPECT_FALSE(hopeless.Fits());
}

TEST_F(TextLayouts, OnlyWellFormedColourTagsVanish) {
    EXPECT_EQ(WidthOf("a<color=#Ff0000>b</color>c"), WidthOf("abc"));
    // Malformed, unopened or unknown tags must measure as plain characters, just as with rich text
    // off. The last is no tag but broken UTF-8, which must be measured the same way in both modes.
    for (const auto* text : {"<color=#ff00>", "<color=#ff00zz>", "<color=#ff0000", "</color>", "<b>", "\xFF\xE2\x80"})
        EXPECT_EQ(WidthOf(text), TextLayout::Measure(text, {.richText = false}).x) << text;
}

// What the player typed reaches the screen inside direction isolates, and a pasted text may hold any mark.
TEST_F(TextLayouts, DirectionMarksAndIsolatesTakeNoRoom) {
    // CanShow takes a code point and Measure takes UTF-8, so each mark is given in both forms.
    const struct {
        char32_t character;
        const char* written;
    } marks[] = {{0x200E, "\u200E"}, {0x200F, "\u200F"}, {0x202B, "\u202B"}, {0x202C, "\u202C"},
                 {0x2066, "\u2066"}, {0x2067, "\u2067"}, {0x2068, "\u2068"}, {0x2069, "\u2069"}};
    for (const auto& [character, written] : marks) {
        EXPECT_EQ(WidthOf(std::string("ali") + written + "1990" + written), WidthOf("ali1990")) << written;
        EXPECT_TRUE(TextLayout::CanShow(character)) << written;
    }
}

TEST_F(TextLayouts, FallbacksCoverWhatTheMainFontLacksAndPairsAreKerned) {
    for (const char32_t character : {U'ß', U'%', U'\u202F', U'\u0627', U'\uFEFB', U'\u0663'})
        EXPECT_TRUE(TextLayout::CanShow(character)) << static_cast<int>(character);
    // A private use character, to show that CanShow can also say no.
    EXPECT_FALSE(TextLayout::CanShow(U'\uE123'));
    EXPECT_LT(WidthOf("AV"), WidthOf("A") + WidthOf("V") - 0.3f);
}

TEST_F(TextLayouts, NoTwoFiguresStandFurtherApartThanOthers) {
    TextMesh& text = Show("");
    // The blank columns between the inks of two figures, as drawn; a faint edge counts as ink.
    const auto gap = [&](std::string figures) {
        text.SetText(std::move(figures));
        const Bitmap picture = Screen::Capture();
        std::vector<int> inked;
        for (int x = 0; x < picture.Width(); ++x)
            for (int y = 0; y < picture.Height(); ++y)
                if (picture.At(x, y).r > 24) {
                    inked.push_back(x);
                    break;
                }
        // The widest run of columns without ink: inked columns 10, 11 and 15 give 15 - 11 - 1 = 3.
        // This is the space between the figures as long as neither has a wider blank column within
        // itself.
        int widest = 0;
        for (std::size_t i = 1; i < inked.size(); ++i) widest = std::max(widest, inked[i] - inked[i - 1] - 1);
        return widest;
    };
    // Two zeros set the measure for the other pairs, which may differ by one pixel. It must be
    // above 0, or figures that touch or are not drawn at all would pass.
    const int even = gap("00");
    EXPECT_GT(even, 0);
    // The font's own 4 has wide sides, which parted "1,443" in the middle.
    for (const char* pair : {"44", "14", "41", "47", "74", "11", "90", "\u0664\u0664", "\u0661\u0664"})
        EXPECT_NEAR(gap(pair), even, 1) << pair;
}

TEST_F(TextLayouts, CaretsStandBetweenCharactersNotBytes) {
    // The bytes are "a" at 0, "é" at 1 and 2, the feed at 3 and "b" at 4, with the end at 5.
    // Offset 2 lies within "é" and is left out below.
    const TextLayout layout("aé\nb", {.anchor = TextAnchor::UpperLeft}, {{0, 0}, {200, 100}});
    EXPECT_NEAR(layout.CaretAt(3).min.x, WidthOf("aé"), 0.01);
    EXPECT_EQ(layout.CaretAt(4).min.x, 0);
    for (const std::size_t offset : {0, 1, 3, 4, 5})
        EXPECT_EQ(layout.OffsetAt(layout.CaretAt(offset).Centre()), offset);
    // Far to the right of the upper line, the nearest place is its end, before the feed and not
    // after it.
    EXPECT_EQ(layout.OffsetAt({500, 95}), 3);
}

TEST_F(TextLayouts, CapitalsAreCentredAndOutlineAndShadowSurroundThem) {
    TextMesh& text =
        Show("H", {.color = Color::Hex(0xFF0000), .outlineColor = Color::Hex(0x00FF00), .outlineWidth = 3});
    const Rect letter = InkOf(&Pixel::r);
    // The middle of the capital itself, not of a line box with room for descenders, must meet the
    // middle of the screen.
    EXPECT_LE(glm::distance(letter.Centre(), Vec2(100, 50)), 1);
    const Rect outline = InkOf(&Pixel::g);
    // The outline's box is the letter's grown by 3 on each side; the errors of both corners
    // together may reach one pixel.
    EXPECT_LE(glm::distance(outline.min, letter.min - 3.0f) + glm::distance(outline.max, letter.max + 3.0f), 1);

    text.SetPaint({.color = Color::Hex(0xFF0000), .shadowColor = Color::Hex(0x0000FF), .shadowOffset = {0, -5}});
    // Down is negative for the shadow and positive in the picture, so -5 becomes +5. Just the
    // lower right corner is compared, since the letter covers part of the shadow above.
    EXPECT_EQ(InkOf(&Pixel::b).max, letter.max + Vec2(0, 5));
}

TEST_F(TextLayouts, ATextMeshHangsFromItsAnchor) {
    Show("H").SetAnchor(TextAnchor::LowerLeft);
    // The mesh stands at the middle of the screen, pixel (100, 50), so its ink lies to the right
    // of and above that point.
    EXPECT_GE(InkOf(&Pixel::r).min.x, 100);
    EXPECT_LE(InkOf(&Pixel::r).max.y, 50);
}

TEST_F(TextLayouts, ColourTagsNest) {
    // The four letters are red, green, red and blue: a closing tag returns to the colour around
    // it, and the last one to the paint's. Red therefore reaches past green on both sides and ends
    // before blue.
    Show("<color=#ff0000>I<color=#00ff00>I</color>I</color>I", {.color = Color::Hex(0x0000FF)});
    EXPECT_LT(InkOf(&Pixel::r).min.x, InkOf(&Pixel::g).min.x);
    EXPECT_LT(InkOf(&Pixel::g).max.x, InkOf(&Pixel::r).max.x);
    EXPECT_LT(InkOf(&Pixel::r).max.x, InkOf(&Pixel::b).min.x);
}

TEST_F(TextLayouts, TextAtRestIsDrawnPixelForPixelAndZoomingDoesNotFillTheAtlas) {
    Show("Harbour");
    auto& queue = Engine::State<RenderQueue>();
    // Fifty sizes, from 50 down to 25.5. Glyphs made anew for each of them would far exceed the 40
    // writes allowed below.
    for (float size = 50; size > 25; size -= 0.5f) {
        Camera::Main()->SetOrthographicSize(size);
        queue.BuildFrame();
    }
    // The camera has not changed since the last frame, so the text now counts as at rest.
    const DrawList& list = queue.BuildFrame();
    const Texture& page = *list.Batches().at(0).paint.texture;
    EXPECT_LT(page.Writes().size(), 40);
    const auto& corners = list.Vertices();
    // At rest a glyph starts on a whole pixel and is as wide on the screen as its texels in the
    // page, so nothing is resampled across.
    EXPECT_NEAR(corners[0].position.x, std::round(corners[0].position.x), 1e-3);
    EXPECT_NEAR(corners[2].position.x - corners[0].position.x,
                (corners[2].uv.x - corners[0].uv.x) * static_cast<float>(page.Pixels().Width()), 1e-2);
}

} // namespace
} // namespace Mevo
