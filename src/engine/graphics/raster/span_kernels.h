// Spans: the rows of a primitive within a band, drawn by kernels made for each way of drawing, so that none of them
// tests in each pixel what is the same for the whole row.
#pragma once

#include "engine/graphics/raster/fixed_point.h"
#include "engine/graphics/raster/packed_picture.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace Mevo::Blitting {

/// Where a texture is read for a span, and how far along it each pixel moves. Colours are 0 to 255 with
/// `FractionBits` of fraction.
struct SpanStart {
    int u = 0, du = 0, v = 0, dv = 0;
    std::array<int, 4> colour{};
    std::array<int, 4> colourStep{};
};

/// What a span does, as bits of a number.
enum SpanFlags : unsigned {
    /// Reads the page; else fills with the colour.
    Textured = 1,
    /// Mixes with what is there by the source's alpha; else covers it.
    Blended = 2,
    /// The colour changes along the span; else it is the constant tint.
    Varying = 4,
    /// Multiplies the texels by the colour.
    Tinted = 8,
    /// Reads bilinear; else the texel the point falls in.
    Filtered = 16,
    /// Every texel read lies within the page, so that none need be clamped.
    Inside = 32,
};
constexpr unsigned SpanKinds = 64;

using SpanFunction = void (*)(std::uint32_t*, int, const PackedPicture*, const SpanStart&, std::uint32_t);
/// By their flags.
extern const std::array<SpanFunction, SpanKinds> Spans;

/// Beyond this many texels a pixel, mixing down every column costs more than mixing down the four texels of each.
constexpr int MostUprightStep = 2 << FractionBits;

using UprightRowsFunction = void (*)(std::uint32_t*, std::ptrdiff_t, int, const PackedPicture&, const SpanStart&,
                                     std::span<const int>, std::uint32_t);
/// Filtered rows of one upright rectangle inside its page, which all read the same columns, each along its own pair of
/// rows: `count` pixels each, row `r` from `out + r * stride`, along the rows from `rows[r]` down the page, or left as
/// it is where that is below nothing; `from.v` is not read. Each column is mixed down a row's pair once, then each
/// pixel mixes two columns. By whether they are blended and tinted.
extern const std::array<UprightRowsFunction, 4> UprightRows;

/// One row of `rows`, along the pair of the page's rows from `start.v` down.
inline void DrawUpright(UprightRowsFunction rows, std::uint32_t* out, int count, const PackedPicture& page,
                        const SpanStart& start, std::uint32_t tint) {
    const int v = start.v;
    rows(out, 0, count, page, start, std::span(&v, 1), tint);
}

/// One width of the kernels: sixteen lanes of sixteen bits in the plain instructions, or in AVX2's. Spans and
/// UprightRows are those of the widest that the processor has; both are here so that they can be held to each other.
struct SpanTables {
    const std::array<SpanFunction, SpanKinds>& spans;
    const std::array<UprightRowsFunction, 4>& uprightRows;
};
extern const SpanTables NarrowSpans;
/// Only where HasWideLanes().
extern const SpanTables WideSpans;
bool HasWideLanes();

/// Whether the texels that a span reads, from its first pixel to its last, all lie within the page.
inline bool IsInside(const PackedPicture& page, const SpanStart& start, int count, bool filtered) {
    const int margin = filtered ? 1 : 0;
    const auto within = [&](int u, int v) {
        return u >= 0 && v >= 0 && (u >> FractionBits) + margin < page.width &&
               (v >> FractionBits) + margin < page.height;
    };
    const long lastU = start.u + static_cast<long>(start.du) * (count - 1);
    const long lastV = start.v + static_cast<long>(start.dv) * (count - 1);
    return within(start.u, start.v) && lastU >= 0 && lastV >= 0 && lastU < (1L << 30) && lastV < (1L << 30) &&
           within(static_cast<int>(lastU), static_cast<int>(lastV));
}

/// How many rows ahead of the one it draws an upright span asks for the texels it will read.
constexpr int RowsAhead = 2;

/// Asks for the texels of a row from column `first` to `last`, which must lie within the page, without waiting for
/// them.
inline void Prefetch(const PackedPicture& page, int row, int first, int last) {
    const std::uint32_t* texels = Row(page, row);
    // Each line of the cache from the one that holds the first texel to the one that holds the last, once: a line on
    // from a texel holds the texel a line's worth on.
    constexpr std::uintptr_t LineBytes = 64;
    constexpr int TexelsALine = LineBytes / sizeof(std::uint32_t);
    const std::uint32_t* const from = texels + first;
    const std::uint32_t* const to = texels + last;
    const auto lineOf = [](const std::uint32_t* texel) { return reinterpret_cast<std::uintptr_t>(texel) / LineBytes; };
    const std::uintptr_t linesBefore = to > from ? lineOf(to) - lineOf(from) : 0;
    for (std::uintptr_t line = 0; line < linesBefore; ++line) {
        __builtin_prefetch(from + line * TexelsALine);
    }
    __builtin_prefetch(to);
}

} // namespace Mevo::Blitting
