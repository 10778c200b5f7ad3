#include "engine/graphics/span_kernels.h"

#include "engine/graphics/span_lanes.h"

#include <utility>

namespace Mevo::Blitting {
namespace {

/// A page's texels as a span reads them: kept apart from the page, so that what the span writes is not thought to
/// change them.
struct Texels {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;

    explicit Texels(const PackedPicture* page)
        : pixels(page != nullptr ? page->pixels.data() : nullptr),
          width(page != nullptr ? page->width : 0),
          height(page != nullptr ? page->height : 0) {}
    const std::uint32_t* Row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * width; }
};

/// The four texels around a point, left to right and top to bottom.
template <unsigned Flags>
inline std::array<std::uint32_t, 4> Neighbours(const Texels& page, int x, int y) {
    if constexpr ((Flags & Inside) != 0) {
        const std::uint32_t* top = page.Row(y) + x;
        const std::uint32_t* bottom = top + page.width;
        return {top[0], top[1], bottom[0], bottom[1]};
    } else {
        const int x0 = Clamp(x, 0, page.width - 1);
        const int x1 = Clamp(x + 1, 0, page.width - 1);
        const std::uint32_t* top = page.Row(Clamp(y, 0, page.height - 1));
        const std::uint32_t* bottom = page.Row(Clamp(y + 1, 0, page.height - 1));
        return {top[x0], top[x1], bottom[x0], bottom[x1]};
    }
} /// One row of a primitive, as its flags say. `from` is taken by reference, and only what is used of it read: a copy
/// for the call would read back in wide pieces what was just written in narrow ones, and wait on it.
template <unsigned Flags>
void DrawSpan(std::uint32_t* out, int count, const PackedPicture* picture, const SpanStart& from, std::uint32_t tint) {
    SpanStart start = from;
    const Texels page(picture);
    constexpr bool IsTextured = (Flags & Textured) != 0;
    constexpr bool IsBlended = (Flags & Blended) != 0;
    constexpr bool IsVarying = (Flags & Varying) != 0;
    Lanes4 factor = Unpack(tint);
    Ints4 colour{};
    Ints4 colourStep{};
    if constexpr (IsVarying) {
        for (std::size_t c = 0; c < 4; ++c) {
            colour[LaneOf[c]] = start.colour[c];
            colourStep[LaneOf[c]] = start.colourStep[c];
        }
    }
    int i = 0;
    if constexpr (IsTextured && (Flags & (Filtered | Inside | Blended)) == (Filtered | Inside)) {
        // Two pixels at a time: inside the page and opaque, a pixel needs neither clamping nor a test of its alpha.
        Ints8 colours = __builtin_shufflevector(colour, colour + colourStep, 0, 1, 2, 3, 4, 5, 6, 7);
        const Ints8 coloursStep = __builtin_shufflevector(colourStep, colourStep, 0, 1, 2, 3, 4, 5, 6, 7) * 2;
        Lanes8 factors = __builtin_shufflevector(factor, factor, 0, 1, 2, 3, 4, 5, 6, 7);
        for (; i + 1 < count; i += 2) {
            const int u = start.u;
            const int v = start.v;
            const int nextU = u + start.du;
            const int nextV = v + start.dv;
            start.u = nextU + start.du;
            start.v = nextV + start.dv;
            const std::uint32_t* first = page.Row(v >> FractionBits) + (u >> FractionBits);
            const std::uint32_t* second = page.Row(nextV >> FractionBits) + (nextU >> FractionBits);
            const std::array<std::uint32_t, 4> tops{first[0], first[1], second[0], second[1]};
            const std::array<std::uint32_t, 4> bottoms{first[page.width], first[page.width + 1], second[page.width],
                                                       second[page.width + 1]};
            Bytes16 top;
            Bytes16 bottom;
            std::memcpy(&top, tops.data(), sizeof top);
            std::memcpy(&bottom, bottoms.data(), sizeof bottom);
            const auto down = static_cast<std::uint16_t>(v >> (FractionBits - 8) & 255);
            const auto nextDown = static_cast<std::uint16_t>(nextV >> (FractionBits - 8) & 255);
            const Lanes16 downs{down,     down,     down,     down,     down,     down,     down,     down,
                                nextDown, nextDown, nextDown, nextDown, nextDown, nextDown, nextDown, nextDown};
            const Lanes16 columns = (__builtin_convertvector(top, Lanes16) * (static_cast<std::uint16_t>(256) - downs) +
                                     __builtin_convertvector(bottom, Lanes16) * downs + 128) >>
                                    8;
            const auto across = static_cast<std::uint16_t>(u >> (FractionBits - 8) & 255);
            const auto nextAcross = static_cast<std::uint16_t>(nextU >> (FractionBits - 8) & 255);
            const Lanes8 acrosses{across, across, across, across, nextAcross, nextAcross, nextAcross, nextAcross};
            Lanes8 sources = (__builtin_shufflevector(columns, columns, 0, 1, 2, 3, 8, 9, 10, 11) *
                                  (static_cast<std::uint16_t>(256) - acrosses) +
                              __builtin_shufflevector(columns, columns, 4, 5, 6, 7, 12, 13, 14, 15) * acrosses + 128) >>
                             8;
            if constexpr (IsVarying) {
                factors = __builtin_convertvector((colours >> FractionBits) & 255, Lanes8);
                colours += coloursStep;
            }
            if constexpr ((Flags & (Tinted | Varying)) != 0) {
                const Lanes8 product = sources * factors + 128;
                sources = (product + (product >> 8)) >> 8;
            }
            const Bytes8 bytes = __builtin_convertvector(sources, Bytes8);
            std::array<std::uint32_t, 2> pair{};
            std::memcpy(pair.data(), &bytes, sizeof bytes);
            out[i] = pair[0] | 0xFF000000;
            out[i + 1] = pair[1] | 0xFF000000;
        }
        colour = __builtin_shufflevector(colours, colours, 0, 1, 2, 3);
        factor = __builtin_shufflevector(factors, factors, 4, 5, 6, 7);
    }
    for (; i < count; ++i) {
        Lanes4 source = factor;
        if constexpr (IsVarying) {
            source = __builtin_convertvector((colour >> FractionBits) & 255, Lanes4);
            factor = source;
            colour += colourStep;
        }
        if constexpr (IsTextured) {
            const int u = start.u;
            const int v = start.v;
            start.u += start.du;
            start.v += start.dv;
            if constexpr ((Flags & Filtered) != 0) {
                const auto across = static_cast<std::uint16_t>(u >> (FractionBits - 8) & 255);
                const auto [topLeft, topRight, bottomLeft, bottomRight] =
                    Neighbours<Flags>(page, u >> FractionBits, v >> FractionBits);
                if (IsBlended && ((topLeft | topRight | bottomLeft | bottomRight) >> 24) == 0) {
                    continue;
                }
                source = Bilinear(topLeft, topRight, bottomLeft, bottomRight, across,
                                  static_cast<std::uint16_t>(v >> (FractionBits - 8) & 255));
            } else {
                const int x = u >> FractionBits;
                const int y = v >> FractionBits;
                source =
                    Unpack((Flags & Inside) != 0 ? page.Row(y)[x]
                                                 : page.Row(Clamp(y, 0, page.height - 1))[Clamp(x, 0, page.width - 1)]);
            }
            if constexpr ((Flags & (Tinted | Varying)) != 0) {
                // Rounds the product over 255.
                const Lanes4 product = source * factor + 128;
                source = (product + (product >> 8)) >> 8;
            }
        }
        if constexpr (IsBlended) {
            if (source[AlphaLane] == 255) {
                out[i] = PackLanes(source);
            } else if (source[AlphaLane] != 0) {
                out[i] = BlendLanes(source, out[i]);
            }
        } else {
            out[i] = PackLanes(source) | 0xFF000000;
        }
    }
}

template <std::size_t... Kinds>
constexpr std::array<SpanFunction, SpanKinds> MakeSpans(std::index_sequence<Kinds...>) {
    return {&DrawSpan<static_cast<unsigned>(Kinds)>...};
}

/// Mixing down two rows of a page costs little beside reading them, so a run shorter than this of clear columns is
/// drawn through rather than split at.
constexpr int ShortestGap = 4;
/// The most columns that an upright span mixes down at a time.
constexpr int ColumnsAtATime = 512;
/// Columns of two rows, mixed down them: four channels of 16 bits each, in the order of a packed pixel's bytes.
void MixDown(const std::uint32_t* top, const std::uint32_t* bottom, int count, std::uint16_t down,
             std::uint16_t* mixed) {
    const auto up = static_cast<std::uint16_t>(256 - down);
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        Bytes16 upper;
        Bytes16 lower;
        std::memcpy(&upper, top + x, sizeof upper);
        std::memcpy(&lower, bottom + x, sizeof lower);
        const Lanes16 column =
            (__builtin_convertvector(upper, Lanes16) * up + __builtin_convertvector(lower, Lanes16) * down + 128) >> 8;
        std::memcpy(mixed + 4 * x, &column, sizeof column);
    }
    for (; x < count; ++x) {
        const Lanes4 column = Mix(Unpack(top[x]), Unpack(bottom[x]), down);
        std::memcpy(mixed + 4 * x, &column, sizeof column);
    }
}

/// A filtered span of an upright rectangle inside its page, which reads along one pair of rows: each column is mixed
/// down them once, then each pixel mixes two columns. `out` is the span's first pixel; a mirrored span is drawn from
/// its last pixel, so that it moves right along the page.
template <bool IsBlended, bool IsTinted>
void DrawUprightSpan(std::uint32_t* out, int count, const PackedPicture& page, const SpanStart& from,
                     std::uint32_t tint) {
    SpanStart start = from;
    std::ptrdiff_t step = 1;
    if (start.du < 0) {
        start.u += start.du * (count - 1);
        start.du = -start.du;
        out += count - 1;
        step = -1;
    }
    const int row = start.v >> FractionBits;
    const std::uint32_t* top = Row(page, row);
    const std::uint32_t* bottom = top + page.width;
    const auto down = static_cast<std::uint16_t>(start.v >> (FractionBits - 8) & 255);
    const Lanes4 factor = Unpack(tint);
    std::array<std::uint16_t, 4 * (ColumnsAtATime + 1)> mixed;

    // Draws the pixels from `first` up to `end`.
    const auto draw = [&](int first, int end) {
        while (first < end) {
            const int u = start.u + first * start.du;
            const int left = u >> FractionBits;
            // So many pixels that their columns fit.
            const int fit =
                static_cast<int>((static_cast<long>(left + ColumnsAtATime) * static_cast<long>(One) - u - 1) /
                                 std::max(start.du, 1)) +
                1;
            const int last = std::min(end, first + std::max(fit, 1));
            const int right = (start.u + (last - 1) * start.du) >> FractionBits;
            MixDown(top + left, bottom + left, right - left + 2, down, mixed.data());
            int at = u - left * static_cast<int>(One);
            // Puts a pixel down over what is there.
            const auto put = [&](std::uint32_t* pixel, Lanes4 source) {
                if constexpr (IsBlended) {
                    if (source[AlphaLane] == 255) {
                        *pixel = PackLanes(source);
                    } else if (source[AlphaLane] != 0) {
                        *pixel = BlendLanes(source, *pixel);
                    }
                } else {
                    *pixel = PackLanes(source) | 0xFF000000;
                }
            };
            for (int i = first; i < last; ++i, at += start.du) {
                Lanes8 columns;
                std::memcpy(&columns, mixed.data() + 4 * (at >> FractionBits), sizeof columns);
                const auto across = static_cast<std::uint16_t>(at >> (FractionBits - 8) & 255);
                const auto back = static_cast<std::uint16_t>(256 - across);
                const Lanes8 weighed = columns * Lanes8{back, back, back, back, across, across, across, across};
                Lanes4 source = (__builtin_shufflevector(weighed, weighed, 0, 1, 2, 3) +
                                 __builtin_shufflevector(weighed, weighed, 4, 5, 6, 7) + 128) >>
                                8;
                if constexpr (IsTinted) {
                    const Lanes4 product = source * factor + 128;
                    source = (product + (product >> 8)) >> 8;
                }
                put(out + i * step, source);
            }
            first = last;
        }
    };

    if (!IsBlended || !KnowsDrawn(page)) {
        draw(0, count);
        return;
    }
    // Only the runs of columns that are not wholly clear, and the pixels that reach into them.
    const std::uint64_t* topDrawn = page.drawn.data() + static_cast<std::ptrdiff_t>(row) * page.WordsARow();
    const std::uint64_t* bottomDrawn = topDrawn + page.WordsARow();
    const auto pixelAt = [&](int column) {
        const long u = static_cast<long>(column) * static_cast<long>(One);
        if (u <= start.u) {
            return 0;
        }
        return start.du == 0 ? count : static_cast<int>(std::min<long>((u - start.u + start.du - 1) / start.du, count));
    };
    const int limit = ((start.u + (count - 1) * start.du) >> FractionBits) + 2;
    int column = FindColumn(topDrawn, bottomDrawn, start.u >> FractionBits, limit, true);
    while (column < limit) {
        int clear = FindColumn(topDrawn, bottomDrawn, column, limit, false);
        int next = FindColumn(topDrawn, bottomDrawn, clear, limit, true);
        while (next < limit && next - clear < ShortestGap) {
            clear = FindColumn(topDrawn, bottomDrawn, next, limit, false);
            next = FindColumn(topDrawn, bottomDrawn, clear, limit, true);
        }
        // A pixel reads the column its point falls in and the next.
        draw(pixelAt(column - 1), pixelAt(clear));
        column = next;
    }
}

} // namespace

const std::array<SpanFunction, SpanKinds> Spans = MakeSpans(std::make_index_sequence<SpanKinds>());

const std::array<UprightSpanFunction, 4> UprightSpans{&DrawUprightSpan<false, false>, &DrawUprightSpan<false, true>,
                                                      &DrawUprightSpan<true, false>, &DrawUprightSpan<true, true>};

} // namespace Mevo::Blitting
