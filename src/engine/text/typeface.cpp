/*
 * Finds a font for each character, measures it in ems and rasterises it to coverage bytes.
 * Advance, Offset, Has, Kerning and Rasterise all go through Look, which settles font and metrics
 * once per character and remembers them. Measuring happens at one large fixed size and drawing at
 * the size asked for, on separate handles of the same file, so neither disturbs the other.
 */
#include "engine/text/typeface.h"

#include "engine/graphics/pictures/sdl.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>

namespace Mevo {
namespace {

// The order is a preference: the first font that provides a character draws it. The front one also
// stands in for characters that none provides, and is the only one kerned.
constexpr std::array FontFiles{
    "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf",
    "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansSymbols2-Regular.ttf",
};

/// The library measures in whole pixels; at this size they are fine enough.
constexpr int MeasuringSize = 1000;

/// The zero of a figure's set, Western or Arabic-Indic; none for anything else.
char32_t ZeroOf(char32_t character) {
    // U'7' gives U'0' and U+0663 gives U+0660.
    for (const char32_t zero : {U'0', U'\u0660', U'\u06F0'}) {
        if (character >= zero && character <= zero + 9) {
            return zero;
        }
    }
    return 0;
}

} // namespace

/// One file, opened twice: changing a font's size throws away what it knows of its glyphs.
class Typeface::Font {
public:
    explicit Font(const char* path) : _path(path), _measuring(Open(MeasuringSize)) {}

    TTF_Font* Measuring() const { return _measuring.get(); }

    TTF_Font* AtSize(int pixelSize) {
        // Opened on first use, as a font may only ever be measured. The handle is shared, so a
        // call with another size resizes what earlier calls returned.
        if (!_drawing) {
            _drawing = Open(pixelSize);
        } else if (pixelSize != _drawingSize) {
            TTF_SetFontSize(_drawing.get(), pixelSize);
        }
        _drawingSize = pixelSize;
        return _drawing.get();
    }

private:
    struct Library {
        // The library counts its initialisations, so every Font can hold one and the last to go
        // shuts it down.
        Library() { TTF_Init(); }
        ~Library() { TTF_Quit(); }
        Library(const Library&) = delete;
        Library& operator=(const Library&) = delete;
    };
    using Handle = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;

    Handle Open(int pixelSize) const {
        Handle font(TTF_OpenFont(_path, pixelSize), &TTF_CloseFont);
        if (!font) {
            Sdl::Fail(std::string("Cannot open the font ") + _path);
        }
        // Hinting would fit strokes to each size's pixel grid, and advances scaled from the
        // measuring size would no longer match.
        TTF_SetFontHinting(font.get(), TTF_HINTING_NONE);
        return font;
    }

    // Declared first so that the library is running before Open is called and quits only after
    // both fonts are closed. `_path` must also precede `_measuring`, whose initialiser reads it.
    Library _library;
    const char* _path;
    Handle _measuring;
    Handle _drawing{nullptr, &TTF_CloseFont};
    int _drawingSize = 0;
};

Typeface::Typeface() {
    for (const char* path : FontFiles) {
        _fonts.push_back(std::make_unique<Font>(path));
    }
}

Typeface::~Typeface() = default;

const Typeface::Character& Typeface::Look(char32_t character) {
    if (const auto known = _characters.find(character); known != _characters.end()) {
        return known->second;
    }
    const auto provider = std::ranges::find_if(
        _fonts, [&](const auto& font) { return TTF_GlyphIsProvided32(font->Measuring(), character) != 0; });
    const bool found = provider != _fonts.end();
    // A character that no font provides is remembered too, with the front font's metrics and
    // `found` false.
    Font* font = found ? provider->get() : _fonts.front().get();
    int left = 0;
    int right = 0;
    int advance = 0;
    TTF_GlyphMetrics32(font->Measuring(), character, &left, &right, nullptr, nullptr, &advance);
    float offset = 0;
    if (const char32_t zero = ZeroOf(character); found && zero != 0 && right > left) {
        int zeroLeft = 0;
        int zeroRight = 0;
        int zeroAdvance = 0;
        if (TTF_GlyphMetrics32(font->Measuring(), zero, &zeroLeft, &zeroRight, nullptr, nullptr, &zeroAdvance) == 0) {
            // Every figure gets the side room of its set's zero. If the zero advances 600 with
            // strokes from 50 to 550, the side is 50; a one with strokes from 120 to 320 then
            // moves by -0.07 em and advances 0.3 em.
            const int side = (zeroAdvance - (zeroRight - zeroLeft)) / 2;
            offset = static_cast<float>(side - left) / MeasuringSize;
            advance = right - left + 2 * side;
        }
    }
    return _characters[character] = {font, static_cast<float>(advance) / MeasuringSize, offset, found};
}

float Typeface::Offset(char32_t character) {
    return Look(character).offset;
}

bool Typeface::Has(char32_t character) {
    return Look(character).found;
}

float Typeface::Advance(char32_t character) {
    return Look(character).advance;
}

float Typeface::Kerning(char32_t left, char32_t right) {
    // Figures are left alone so that a running counter does not jitter.
    const auto kerns = [&](char32_t character) {
        const bool isFigure = character >= U'0' && character <= U'9';
        // The pair is measured as 16-bit units, hence the upper limit.
        return character > U' ' && character <= 0xFFFF && !isFigure && Look(character).font == _fonts.front().get();
    };
    if (!kerns(left) || !kerns(right)) {
        return 0;
    }
    // The order of the pair counts: "AV" and "VA" have separate entries.
    const auto [entry, isNew] = _kerning.try_emplace(std::uint64_t{left} << 32 | right);
    if (isNew) {
        // The font keeps its kerning where only the library's shaper reads it, so the pair is measured as a whole;
        // the spaces keep overhanging strokes out of the result.
        const std::array<Uint16, 5> pair{' ', static_cast<Uint16>(left), static_cast<Uint16>(right), ' ', 0};
        int width = 0;
        TTF_SizeUNICODE(_fonts.front()->Measuring(), pair.data(), &width, nullptr);
        // With spaces of 0.25 em and letters of 0.7 and 0.68, a measured width of 1840 leaves a
        // kerning of -0.04 em.
        entry->second = static_cast<float>(width) / MeasuringSize - Advance(left) - Advance(right) - 2 * Advance(U' ');
    }
    return entry->second;
}

Typeface::Coverage Typeface::Rasterise(char32_t character, int pixelSize) {
    TTF_Font* font = Look(character).font->AtSize(pixelSize);
    int minX = 0;
    int maxY = 0;
    TTF_GlyphMetrics32(font, character, &minX, nullptr, nullptr, &maxY, nullptr);
    // In a shaded surface the palette index of a pixel is its coverage.
    const Sdl::Owned<SDL_Surface> surface(
        TTF_RenderGlyph32_Shaded(font, character, {255, 255, 255, 255}, {0, 0, 0, 255}));
    // No surface gives empty values, as does a glyph whose rows are all blank; the atlas keeps
    // either as a glyph without a texture.
    if (!surface) {
        return {};
    }
    // Rows lie `pitch` bytes apart, which can be more than the width, so they are copied one by
    // one.
    const auto row = [&](int y) { return static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch; };
    const auto isBlank = [&](int y) { return std::all_of(row(y), row(y) + surface->w, std::logical_not()); };
    int first = 0;
    int end = surface->h;
    while (first < end && isBlank(first)) {
        ++first;
    }
    while (first < end && isBlank(end - 1)) {
        --end;
    }
    // `left` and `top` place the kept rows relative to the origin on the baseline. With an ascent
    // of 40, a glyph 30 high and 10 blank rows cut from above, `top` is 30.
    Coverage coverage{.width = surface->w,
                      .height = end - first,
                      .left = std::min(minX, 0),
                      .top = std::max(TTF_FontAscent(font), maxY) - first,
                      .values = {}};
    for (int y = first; y < end; ++y) {
        coverage.values.insert(coverage.values.end(), row(y), row(y) + surface->w);
    }
    return coverage;
}

} // namespace Mevo
