// A page as the blitter reads it: its texels packed a word each, and a bit for each that tells which are clear and
// which opaque, so that what reads only clear texels is left out and what lies under opaque ones is not drawn.
#pragma once

#include "engine/graphics/pictures/bitmap.h"
#include "engine/graphics/pictures/picture_rows.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Mevo {

/// A picture as the blitter reads it: a word a pixel, alpha in the top byte, then red, green and blue.
struct PackedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    /// A bit a texel, row after row, each row starting a word of its own: set where the texel is not wholly clear.
    /// Spans leave out what reads only clear texels without reading it; a list of another length leaves out nothing.
    std::vector<std::uint64_t> drawn;
    /// The same, set where the texel is wholly opaque. Whatever reads only such texels hides what it is drawn over.
    std::vector<std::uint64_t> opaque;
    /// Tells one state of its texels from every other that any picture had: set anew wherever From or Update sets
    /// them. 0 for a picture whose texels are written otherwise, which is not told apart.
    std::uint64_t stamp = 0;

    int WordsARow() const { return (width + 63) / 64; }

    /// Optionally in shades of grey.
    static PackedPicture From(const Bitmap& bitmap, bool grey = false);
    /// The same of a file as it is read, letting its rows go as they are packed: the file's pixels and these are not
    /// held whole side by side.
    static PackedPicture From(PictureRows& rows, bool grey = false);
    /// Copies `area` of `bitmap` to the same place here.
    void Update(const Bitmap& bitmap, const PixelRect& area, bool grey);
    std::size_t Bytes() const { return pixels.size() * sizeof(std::uint32_t); }

private:
    /// Packs `count` pixels from `from` into row `y` from column `x` on, and marks the row's texels anew.
    void PackRow(int y, const Pixel* from, int x, int count, bool grey);
};

namespace Blitting {

constexpr std::uint32_t Pack(Pixel pixel) {
    return std::uint32_t{pixel.a} << 24 | std::uint32_t{pixel.r} << 16 | std::uint32_t{pixel.g} << 8 | pixel.b;
}

inline const std::uint32_t* Row(const PackedPicture& page, int y) {
    return page.pixels.data() + static_cast<std::ptrdiff_t>(y) * page.width;
}

/// The first column from `from` up to `limit` where two rows of a page's texel bits are `drawn`: either row's bit, or
/// with `both`, the bits of both rows; `limit` when there is none.
inline int FindColumn(const std::uint64_t* top, const std::uint64_t* bottom, int from, int limit, bool drawn,
                      bool both = false) {
    for (int x = from; x < limit;) {
        const int word = x >> 6;
        std::uint64_t bits = both ? top[word] & bottom[word] : top[word] | bottom[word];
        if (!drawn) {
            bits = ~bits;
        }
        bits &= ~std::uint64_t{0} << (x & 63);
        if (bits != 0) {
            return std::min(limit, word * 64 + std::countr_zero(bits));
        }
        x = (word + 1) * 64;
    }
    return limit;
}

/// Whether the page tells which of its texels are drawn.
inline bool KnowsDrawn(const PackedPicture& page) {
    return page.drawn.size() == static_cast<std::size_t>(page.height) * static_cast<std::size_t>(page.WordsARow());
}

/// Whether the page tells which of its texels are opaque.
inline bool KnowsOpaque(const PackedPicture& page) {
    return KnowsDrawn(page) && page.opaque.size() == page.drawn.size();
}

/// Calls `visit(upper, lower, wanted)` with each word of a page's bits, `bits`, from column `first` to `last` of rows
/// `top` and `bottom`, all within the page, and the bits of it that those columns hold, until it returns false.
/// Returns whether it went through all of them.
template <class Visit>
inline bool EachWord(const PackedPicture& page, const std::vector<std::uint64_t>& bits, int first, int last, int top,
                     int bottom, Visit visit) {
    const std::uint64_t* upper = bits.data() + static_cast<std::ptrdiff_t>(top) * page.WordsARow();
    const std::uint64_t* lower = bits.data() + static_cast<std::ptrdiff_t>(bottom) * page.WordsARow();
    const int firstWord = first >> 6;
    const int lastWord = last >> 6;
    for (int word = firstWord; word <= lastWord; ++word) {
        std::uint64_t wanted = ~std::uint64_t{0};
        if (word == firstWord) {
            wanted &= ~std::uint64_t{0} << (first & 63);
        }
        if (word == lastWord) {
            wanted &= ~std::uint64_t{0} >> (63 - (last & 63));
        }
        if (!visit(upper[word], lower[word], wanted)) {
            return false;
        }
    }
    return true;
}

/// Whether any texel from column `first` to `last` of rows `top` and `bottom`, all within the page, is drawn.
inline bool AnyDrawn(const PackedPicture& page, int first, int last, int top, int bottom) {
    return !EachWord(
        page, page.drawn, first, last, top, bottom,
        [](std::uint64_t upper, std::uint64_t lower, std::uint64_t wanted) { return ((upper | lower) & wanted) == 0; });
}

/// Whether every texel from column `first` to `last` of rows `top` and `bottom`, all within the page, is opaque.
inline bool AllOpaque(const PackedPicture& page, int first, int last, int top, int bottom) {
    return EachWord(page, page.opaque, first, last, top, bottom,
                    [](std::uint64_t upper, std::uint64_t lower, std::uint64_t wanted) {
                        return (upper & lower & wanted) == wanted;
                    });
}

} // namespace Blitting
} // namespace Mevo
