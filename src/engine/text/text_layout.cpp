#include "engine/text/text_layout.h"

#include "engine/engine.h"
#include "engine/graphics/list/draw_list.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/typeface.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Mevo {
namespace {

/// Lets a text fit the very box that was measured for it, whatever rounding did in between.
constexpr float Slack = 0.01f;
constexpr float ShrinkStep = 0.96f;
/// Larger glyphs look evenly spaced on whole pixels.
constexpr float LargestPhasedSize = 32;

/// Lengths are in ems.
struct Letter {
    char32_t character;
    std::size_t byteOffset;
    std::optional<Color> color;
    float advance = 0;
    /// How far right of its place it is drawn.
    float offset = 0;
    /// Added before this letter, unless it starts a line.
    float kerning = 0;
};

struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;
    /// Without the spaces that hang over where the line was wrapped.
    float width = 0;
};

struct Paragraphs {
    std::vector<Line> lines;
    float width = 0;
    bool brokeWord = false;

    float Height(float lineSpacing) const {
        return Typeface::LineHeight * (1 + static_cast<float>(lines.size() - 1) * lineSpacing);
    }
};

/// Control characters, joiners, direction marks and isolates.
bool IsInvisible(char32_t character) {
    return character < U' ' || (character >= 0x200B && character <= 0x200F) ||
           (character >= 0x202A && character <= 0x202E) || (character >= 0x2066 && character <= 0x2069) ||
           character == 0xFEFF;
}

/// Returns the length of the colour tag that `text` starts with, or zero.
std::size_t ReadColorTag(std::string_view text, std::vector<Color>& colors) {
    constexpr std::string_view Opening = "<color=#";
    constexpr std::string_view Closing = "</color>";
    constexpr std::size_t End = Opening.size() + 6;
    if (text.starts_with(Closing) && !colors.empty()) {
        colors.pop_back();
        return Closing.size();
    }
    unsigned rgb = 0;
    if (!text.starts_with(Opening) || text.size() <= End || text[End] != '>' ||
        std::from_chars(&text[Opening.size()], &text[End], rgb, 16).ptr != &text[End]) {
        return 0;
    }
    colors.push_back(Color::Hex(rgb));
    return End + 1;
}

/// The text's letters, and a last invisible one for its end.
std::vector<Letter> Spell(std::string_view text, bool richText) {
    auto& typeface = Engine::State<Typeface>();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    std::vector<Letter> letters;
    letters.reserve(text.size() + 1);
    std::vector<Color> colors;
    for (std::size_t next = 0; next < text.size();) {
        if (const std::size_t tag = richText && text[next] == '<' ? ReadColorTag(text.substr(next), colors) : 0) {
            next += tag;
            continue;
        }
        const std::size_t start = next;
        UChar32 character = 0;
        U8_NEXT_OR_FFFD(bytes, next, text.size(), character);
        Letter letter{character == '\t' ? U' ' : static_cast<char32_t>(character), start,
                      colors.empty() ? std::nullopt : std::optional(colors.back())};
        if (!IsInvisible(letter.character)) {
            letter.advance = typeface.Advance(letter.character);
            letter.offset = typeface.Offset(letter.character);
            letter.kerning = letters.empty() ? 0 : typeface.Kerning(letters.back().character, letter.character);
        }
        letters.push_back(letter);
    }
    letters.push_back({U'\0', text.size(), std::nullopt});
    return letters;
}

Line TakeLine(const std::vector<Letter>& letters, std::size_t begin, float maxWidth, bool& brokeWord) {
    std::optional<Line> lastBreak;
    float width = 0;
    float widthBeforeSpaces = 0;
    for (std::size_t i = begin; i < letters.size(); ++i) {
        const Letter& letter = letters[i];
        if (letter.character == U'\n') {
            return {begin, i + 1, width};
        }
        const float extended = width + letter.advance + (i > begin ? letter.kerning : 0);
        if (extended > maxWidth && i > begin && letter.character != U' ' && letter.advance > 0) {
            brokeWord |= !lastBreak;
            return lastBreak.value_or(Line{begin, i, width});
        }
        width = extended;
        if (letter.character != U' ' && letter.advance > 0) {
            widthBeforeSpaces = width;
        }
        const bool isHyphen = letter.character == U'-' && i > begin && letters[i - 1].character != U' ';
        if (letter.character == U' ' || isHyphen) {
            lastBreak = Line{begin, i + 1, widthBeforeSpaces};
        }
    }
    return {begin, letters.size(), width > maxWidth ? widthBeforeSpaces : width};
}

/// The presentation forms that a right-to-left script is shaped into before it is reversed into the order in which it
/// is drawn: a paragraph that holds one reads from its right end.
bool IsShapedRightToLeft(char32_t character) {
    return (character >= 0xFB50 && character <= 0xFDFF) || (character >= 0xFE70 && character <= 0xFEFC);
}

float Width(const std::vector<Letter>& letters, std::size_t begin, std::size_t end) {
    float width = 0;
    for (std::size_t i = begin; i < end; ++i) width += letters[i].advance + (i > begin ? letters[i].kerning : 0);
    return width;
}

/// Lines of a paragraph that was reversed for drawing, from `begin` up to the line feed or the end of the text at
/// `stop`. Its first words are at its right end, so its lines are taken from there, each as long as fits, and go
/// from the top down. The spaces where it was broken belong to no line.
void TakeLinesFromTheRight(const std::vector<Letter>& letters, std::size_t begin, std::size_t stop, float maxWidth,
                           Paragraphs& result) {
    for (std::size_t end = stop + 1;;) {
        std::size_t start = begin;
        std::optional<std::size_t> lastBreak;
        bool hasLetter = false;
        float width = 0;
        for (std::size_t i = end; i > begin; --i) {
            const Letter& letter = letters[i - 1];
            const float extended = width + letter.advance + (i < end ? letters[i].kerning : 0);
            const bool isVisible = letter.character != U' ' && letter.advance > 0;
            if (extended > maxWidth && hasLetter && isVisible) {
                result.brokeWord |= !lastBreak;
                start = lastBreak ? *lastBreak + 1 : i;
                break;
            }
            width = extended;
            if (letter.character == U' ' && hasLetter) lastBreak = i - 1;
            hasLetter |= isVisible;
        }
        const std::size_t rest = start;
        while (start < end && letters[start].character == U' ') ++start;
        result.lines.push_back({start, end, Width(letters, start, end)});
        result.width = std::max(result.width, result.lines.back().width);
        if (rest == begin) return;
        end = lastBreak ? *lastBreak : rest;
        while (end > begin && letters[end - 1].character == U' ') --end;
        if (end == begin) return;
    }
}

Paragraphs BreakLines(const std::vector<Letter>& letters, const TextFormat& format, float size, float width) {
    const float maxWidth = format.wrap ? (width + Slack) / size : std::numeric_limits<float>::infinity();
    Paragraphs result;
    for (std::size_t begin = 0; begin < letters.size();) {
        std::size_t stop = begin;
        bool isReversed = false;
        for (; stop + 1 < letters.size() && letters[stop].character != U'\n'; ++stop)
            isReversed |= IsShapedRightToLeft(letters[stop].character);
        if (isReversed) {
            TakeLinesFromTheRight(letters, begin, stop, maxWidth, result);
            begin = stop + 1;
            continue;
        }
        for (; begin <= stop; begin = result.lines.back().end) {
            result.lines.push_back(TakeLine(letters, begin, maxWidth, result.brokeWord));
            result.width = std::max(result.width, result.lines.back().width);
        }
    }
    return result;
}

bool HasSpace(const std::vector<Letter>& letters, const Line& line) {
    std::size_t end = line.end;
    while (end > line.begin && (letters[end - 1].character == U' ' || letters[end - 1].character == U'\n')) --end;
    return std::any_of(letters.begin() + std::ptrdiff_t(line.begin), letters.begin() + std::ptrdiff_t(end),
                       [](const Letter& letter) { return letter.character == U' '; });
}

bool IsParagraph(const std::vector<Letter>& letters, const Line& line) {
    const bool starts = line.begin == 0 || letters[line.begin - 1].character == U'\n';
    const bool ends = line.end + 1 >= letters.size() || letters[line.end - 1].character == U'\n' ||
                      letters[line.end].character == U'\n';
    return starts && ends;
}

/// A word alone on a line of a paragraph that has others, as "Zeit!" under a full line.
bool HasLoneWord(const std::vector<Letter>& letters, const Paragraphs& paragraphs) {
    return paragraphs.lines.size() > 1 && std::ranges::any_of(paragraphs.lines, [&](const Line& line) {
               return !HasSpace(letters, line) && !IsParagraph(letters, line);
           });
}

/// As many lines, broken as narrow as they can be with no word alone: the words spread evenly over them. Where no
/// narrower break leaves every word company, the lines stay as they are.
Paragraphs Balanced(const std::vector<Letter>& letters, const TextFormat& format, float size, float width,
                    Paragraphs lines) {
    float narrow = width / 2, wide = width;
    for (int step = 0; step < 10; ++step) {
        const float middle = (narrow + wide) / 2;
        Paragraphs tried = BreakLines(letters, format, size, middle);
        const bool better = tried.lines.size() == lines.lines.size() && !tried.brokeWord &&
                            tried.width * size <= middle + Slack && !HasLoneWord(letters, tried);
        if (better) {
            wide = middle;
            lines = std::move(tried);
        } else {
            narrow = middle;
        }
    }
    return lines;
}

} // namespace

TextLayout::TextLayout(std::string_view text, const TextFormat& format, const Rect& box) : _fontSize(format.size) {
    const std::vector<Letter> letters = Spell(text, format.richText);
    const float minSize = std::max(format.minSize, 1.0f);
    Paragraphs paragraphs;
    Vec2 extent{};
    for (;;) {
        paragraphs = BreakLines(letters, format, _fontSize, box.Width());
        extent = Vec2(paragraphs.width, paragraphs.Height(format.lineSpacing)) * _fontSize;
        _fits = extent.x <= box.Width() + Slack && extent.y <= box.Height() + Slack;
        if (!format.shrinkToFit || (_fits && !paragraphs.brokeWord) || _fontSize <= minSize) {
            break;
        }
        _fontSize = std::max(minSize, _fontSize * ShrinkStep);
    }
    if (format.wrap && HasLoneWord(letters, paragraphs)) {
        paragraphs = Balanced(letters, format, _fontSize, box.Width(), std::move(paragraphs));
        extent.x = paragraphs.width * _fontSize;
    }

    const auto anchor = std::div(static_cast<int>(format.anchor), 3);
    const float rightwards = static_cast<float>(anchor.rem) / 2;
    const float upwards = 1 - static_cast<float>(anchor.quot) / 2;
    const Vec2 corner = box.min + (box.Size() - extent) * Vec2(rightwards, upwards);
    _bounds = Rect{corner, corner + extent};
    _lineCount = static_cast<int>(paragraphs.lines.size());

    _glyphs.reserve(letters.size());
    Vec2 pen(0, _bounds.max.y - Typeface::Ascent * _fontSize);
    for (const Line& line : paragraphs.lines) {
        pen.x = corner.x + (extent.x - line.width * _fontSize) * rightwards;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Letter& letter = letters[i];
            pen.x += i > line.begin ? letter.kerning * _fontSize : 0;
            _glyphs.push_back(
                {letter.character, letter.byteOffset, pen + Vec2(letter.offset * _fontSize, 0), letter.color});
            pen.x += letter.advance * _fontSize;
        }
        pen.y -= Typeface::LineHeight * format.lineSpacing * _fontSize;
    }
}

Vec2 TextLayout::Measure(std::string_view text, const TextFormat& format, float width) {
    const Paragraphs paragraphs = BreakLines(Spell(text, format.richText), format, format.size, width);
    return Vec2(paragraphs.width, paragraphs.Height(format.lineSpacing)) * format.size;
}

bool TextLayout::CanShow(char32_t character) {
    return IsInvisible(character) || Engine::State<Typeface>().Has(character);
}

Rect TextLayout::CaretAt(std::size_t byteOffset) const {
    if (_glyphs.empty()) {
        return {};
    }
    // Lines taken from the right end of a paragraph are not in the order of the text.
    const PlacedGlyph* glyph = &_glyphs.back();
    for (const PlacedGlyph& each : _glyphs)
        if (each.byteOffset >= byteOffset && each.byteOffset < glyph->byteOffset) glyph = &each;
    const Vec2 top = glyph->origin + Vec2(0, Typeface::Ascent * _fontSize);
    return Rect{top - Vec2(0, Typeface::LineHeight * _fontSize), top};
}

std::size_t TextLayout::OffsetAt(Vec2 point) const {
    const float baseline = point.y - (Typeface::Ascent - Typeface::LineHeight / 2) * _fontSize;
    const auto nearest = std::ranges::min_element(_glyphs, {}, [&](const PlacedGlyph& glyph) {
        return std::pair(std::abs(glyph.origin.y - baseline), std::abs(glyph.origin.x - point.x));
    });
    return nearest == _glyphs.end() ? 0 : nearest->byteOffset;
}

bool TextLayout::Draw(DrawList& list, const Affine& toWorld, const TextPaint& paint) const {
    const Affine toPixels = list.View() * toWorld;
    const Vec2 xAxis = toPixels.ApplyToVector({1, 0});
    const Vec2 yAxis = toPixels.ApplyToVector({0, 1});
    const float pixelSize = _fontSize * std::max(glm::length(xAxis), glm::length(yAxis));
    if (!(pixelSize >= 1) || paint.color.a * list.Opacity() <= 0) {
        return true;
    }

    // Text at rest is rasterised at its very size and set on the pixel grid. Text that is growing, shrinking or
    // turned is stretched from one of a few sizes, or every frame of an animation would rasterise it anew. A frame
    // drawn again is drawn as it was.
    if (list.Frame() != _frame) {
        _earlierPixelSize = _pixelSize;
        _frame = list.Frame();
    }
    _pixelSize = pixelSize;
    const bool resizing = _earlierPixelSize > 0 && std::abs(pixelSize - _earlierPixelSize) > 1e-3f;
    const bool upright = xAxis.y == 0 && yAxis.x == 0 && xAxis.x > 0 && std::abs(xAxis.x - yAxis.y) < 1e-3f;
    const bool onGrid = upright && !resizing && pixelSize <= GlyphAtlas::MaxPixelSize;
    const float coarseSize =
        std::clamp(std::exp2(std::ceil(std::log2(pixelSize) * 2) / 2), 16.0f, GlyphAtlas::MaxPixelSize);
    const float rasterSize = onGrid ? pixelSize : coarseSize;
    const float unitsPerPixel = _fontSize / rasterSize;
    const float phases = rasterSize <= LargestPhasedSize ? GlyphAtlas::Phases : 1;
    const Affine fromPixels = list.View().Inverse();

    auto& atlas = Engine::State<GlyphAtlas>();
    const auto drawLayer = [&](Vec2 offset, float outlineWidth, Color layerColor, bool isFill) {
        for (const PlacedGlyph& placed : _glyphs) {
            if (placed.character == U' ' || IsInvisible(placed.character)) {
                continue;
            }
            Vec2 origin = placed.origin + offset;
            int phase = 0;
            if (onGrid) {
                const Vec2 pixel = toPixels.Apply(origin);
                const float steps = std::round(pixel.x * phases);
                origin = {std::floor(steps / phases), std::round(pixel.y)};
                phase = static_cast<int>(steps - origin.x * phases);
            }
            const auto& glyph = atlas.Get(placed.character, rasterSize, phase, outlineWidth / unitsPerPixel);
            if (glyph.texture == nullptr) {
                continue;
            }
            Color color = isFill ? placed.color.value_or(layerColor) : layerColor;
            color.a = paint.color.a * (isFill ? 1 : layerColor.a);
            const float scale = onGrid ? 1 : unitsPerPixel;
            list.AddQuad({.texture = glyph.texture},
                         Rect{origin + glyph.area.min * scale, origin + glyph.area.max * scale}, glyph.uvMin,
                         glyph.uvMax, onGrid ? fromPixels : toWorld, color);
        }
    };
    if (paint.shadowColor.a > 0) {
        drawLayer(paint.shadowOffset, paint.outlineWidth, paint.shadowColor, false);
    }
    if (paint.outlineWidth > 0) {
        drawLayer({}, paint.outlineWidth, paint.outlineColor, false);
    }
    drawLayer({}, 0, paint.color, true);
    return !resizing;
}

} // namespace Mevo
