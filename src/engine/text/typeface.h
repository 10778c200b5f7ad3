// The game's font and its fallbacks. Measures are in ems, so that one layout serves every size.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Mevo {

class Typeface {
public:
    /// The same for every font, so that a line keeps its place when a fallback joins in.
    static constexpr float LineHeight = 1.2f;
    /// From the top of a line to its baseline: capitals and figures stand in the middle of the line.
    static constexpr float Ascent = 0.95f;

    /// How much of each pixel a glyph covers, in rows from the top.
    struct Coverage {
        int width = 0, height = 0;
        /// From the glyph's origin to the top left corner, y up.
        int left = 0, top = 0;
        std::vector<std::uint8_t> values;
    };

    /// Throws std::runtime_error when a font is not installed.
    Typeface();
    ~Typeface();

    bool Has(char32_t character);
    /// A figure's is its ink and the same space on either side as its font's zero has, so that no two figures stand
    /// further apart than others: a font may give one, such as a 4, wide sides that would part "44" in a number.
    float Advance(char32_t character);
    /// How far right of its place in the line the glyph is drawn: for a figure, what evens out its sides.
    float Offset(char32_t character);
    float Kerning(char32_t left, char32_t right);
    Coverage Rasterise(char32_t character, int pixelSize);

private:
    class Font;
    struct Character {
        Font* font;
        float advance;
        float offset;
        bool found;
    };

    const Character& Look(char32_t character);

    std::vector<std::unique_ptr<Font>> _fonts;
    std::unordered_map<char32_t, Character> _characters;
    std::unordered_map<std::uint64_t, float> _kerning;
};

} // namespace Mevo
