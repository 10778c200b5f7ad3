// Text broken into lines and placed in a box. Lengths are in the box's units and do not depend on the screen; glyphs
// are rasterised at the size at which they are drawn. Text is drawn left to right as it is given and is not shaped; a
// paragraph already shaped into the presentation forms of a right-to-left script, and reversed, is broken from its
// right end, where it begins.
#pragma once

#include "engine/math/color.h"
#include "engine/math/geometry.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

namespace Mevo {

class DrawList;

enum class TextAnchor : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// What decides where the glyphs go.
struct TextFormat {
    float size = 24;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    bool wrap = true;
    /// Shrinks from `size`, down to `minSize`, until the text fits its box without breaking a word.
    bool shrinkToFit = false;
    float minSize = 8;
    float lineSpacing = 1;
    /// Obeys <color=#RRGGBB> and </color>.
    bool richText = true;

    bool operator==(const TextFormat&) const = default;
};

/// How the glyphs are painted. The alpha of `color` fades outline and shadow too.
struct TextPaint {
    Color color{1, 1, 1, 1};
    Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 0;
    Color shadowColor{0, 0, 0, 0};
    Vec2 shadowOffset{0, -2};
};

class TextLayout {
public:
    TextLayout() = default;
    TextLayout(std::string_view text, const TextFormat& format, const Rect& box);

    /// The room the text takes at `format.size`, wrapped at `width` when the format wraps.
    static Vec2 Measure(std::string_view text, const TextFormat& format,
                        float width = std::numeric_limits<float>::infinity());

    /// The size after shrinking.
    float FontSize() const { return _fontSize; }
    int LineCount() const { return _lineCount; }
    /// The box around the lines.
    const Rect& Bounds() const { return _bounds; }
    /// False when the lines spill out of the box.
    bool Fits() const { return _fits; }

    /// The line-high, zero-wide place of a caret before the character that starts at this byte of the text.
    Rect CaretAt(std::size_t byteOffset) const;
    /// The byte offset of the caret place nearest to a point.
    std::size_t OffsetAt(Vec2 point) const;

    /// True when drawn at rest, as it will be drawn again while nothing changes; text that grows or shrinks is drawn
    /// otherwise until it stops.
    bool Draw(DrawList& list, const Affine& toWorld, const TextPaint& paint) const;

    /// False for a character that no font has.
    static bool CanShow(char32_t character);

private:
    struct PlacedGlyph {
        char32_t character;
        std::size_t byteOffset;
        /// On the baseline.
        Vec2 origin;
        std::optional<Color> color;
    };

    /// Ends with an invisible glyph that stands for the end of the text.
    std::vector<PlacedGlyph> _glyphs;
    Rect _bounds{};
    float _fontSize = 0;
    int _lineCount = 0;
    bool _fits = true;
    /// The size in pixels in the latest frame that drew it, and in the frame that drew it before that.
    mutable float _pixelSize = 0;
    mutable float _earlierPixelSize = 0;
    mutable std::uint64_t _frame = 0;
};

} // namespace Mevo
