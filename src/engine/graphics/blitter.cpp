#include "engine/graphics/blitter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <utility>

#ifdef __linux__
#include <sched.h>
#endif

namespace Mevo {
namespace {

/// Texel coordinates and their steps carry this many bits of fraction; filtering uses the top eight of them.
constexpr int FractionBits = 16;
constexpr double One = 1 << FractionBits;
/// Cells of the grid that finds what may meet the areas are at least two to the power of this many pixels wide.
constexpr int SmallestCellShift = 4;
/// Below this many pixels, waking the other threads costs more than it saves.
constexpr long SmallWork = 64 * 1024;
constexpr int BandsAThread = 8;
/// Far enough outside any window to be the same as infinity, near enough to stay exact.
constexpr double Far = 1 << 22;

constexpr std::uint32_t Pack(Pixel pixel) {
    return std::uint32_t{pixel.a} << 24 | std::uint32_t{pixel.r} << 16 | std::uint32_t{pixel.g} << 8 | pixel.b;
}

/// Bits from `first` to `last`, both included.
constexpr std::uint64_t CellsOf(int first, int last) {
    return (~std::uint64_t{0} >> (63 - last)) & (~std::uint64_t{0} << first);
}

std::uint32_t PackGrey(Pixel pixel) {
    const auto luma = static_cast<std::uint8_t>((77 * pixel.r + 150 * pixel.g + 29 * pixel.b) >> 8);
    return Pack({luma, luma, luma, pixel.a});
}

int Clamp(int value, int low, int high) {
    return value < low ? low : value > high ? high : value;
}

/// The first whole number at or above `value` less a half, without calling the library, which a triangle does for
/// each of its rows. Exact, since what lies below the units of a double this size is held in full.
int CeilHalf(double value) {
    const double below = std::clamp(value, -Far, Far) - 0.5;
    const auto whole = static_cast<int>(below);
    return whole + static_cast<int>(whole < below);
}

/// A corner set to a 256th of a pixel, as a graphics card sets it, so that an edge that passes within a hair of a
/// pixel's centre takes that pixel or leaves it alike on both ways of drawing. Halves go up, so that a corner moved by
/// whole pixels is set to the same place moved.
double Snapped(float coordinate) {
    constexpr double Steps = 256;
    const double steps = static_cast<double>(coordinate) * Steps;
    // Beyond this every double is whole, as are infinity and not-a-number.
    if (!(std::abs(steps) < 0x1p52)) {
        return steps / Steps;
    }
    const auto whole = static_cast<double>(static_cast<std::int64_t>(steps));
    const double rest = steps - whole;
    return (whole + static_cast<double>(rest >= 0.5) - static_cast<double>(rest < -0.5)) / Steps;
}

glm::dvec2 Snapped(Vec2 position) {
    return {Snapped(position.x), Snapped(position.y)};
}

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

inline const std::uint32_t* Row(const PackedPicture& page, int y) {
    return page.pixels.data() + static_cast<std::ptrdiff_t>(y) * page.width;
}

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
}

/// A pixel's four channels, or two pixels' eight, with room to multiply: in the order of the bytes of a packed
/// pixel in memory.
using Lanes4 = std::uint16_t __attribute__((ext_vector_type(4)));
using Lanes8 = std::uint16_t __attribute__((ext_vector_type(8)));
using Lanes16 = std::uint16_t __attribute__((ext_vector_type(16)));
using Bytes4 = std::uint8_t __attribute__((ext_vector_type(4)));
using Bytes8 = std::uint8_t __attribute__((ext_vector_type(8)));
using Bytes16 = std::uint8_t __attribute__((ext_vector_type(16)));
using Ints4 = std::int32_t __attribute__((ext_vector_type(4)));
using Ints8 = std::int32_t __attribute__((ext_vector_type(8)));
constexpr bool LittleEndian = std::endian::native == std::endian::little;
constexpr int AlphaLane = LittleEndian ? 3 : 0;
/// Where red, green, blue and alpha are among the lanes.
constexpr std::array<std::size_t, 4> LaneOf =
    LittleEndian ? std::array<std::size_t, 4>{2, 1, 0, 3} : std::array<std::size_t, 4>{1, 2, 3, 0};

inline Lanes4 Unpack(std::uint32_t pixel) {
    Bytes4 bytes;
    std::memcpy(&bytes, &pixel, sizeof pixel);
    return __builtin_convertvector(bytes, Lanes4);
}

inline std::uint32_t PackLanes(Lanes4 lanes) {
    const Bytes4 bytes = __builtin_convertvector(lanes, Bytes4);
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, &bytes, sizeof pixel);
    return pixel;
}

/// `down` and `across` from 0 to 255: how far the point lies towards the lower and the right texels.
inline Lanes4 Bilinear(std::uint32_t topLeft, std::uint32_t topRight, std::uint32_t bottomLeft,
                       std::uint32_t bottomRight, std::uint16_t across, std::uint16_t down) {
    const Lanes8 top = __builtin_shufflevector(Unpack(topLeft), Unpack(topRight), 0, 1, 2, 3, 4, 5, 6, 7);
    const Lanes8 bottom = __builtin_shufflevector(Unpack(bottomLeft), Unpack(bottomRight), 0, 1, 2, 3, 4, 5, 6, 7);
    const Lanes8 column = (top * static_cast<std::uint16_t>(256 - down) + bottom * down + 128) >> 8;
    const Lanes4 left = __builtin_shufflevector(column, column, 0, 1, 2, 3);
    const Lanes4 right = __builtin_shufflevector(column, column, 4, 5, 6, 7);
    return (left * static_cast<std::uint16_t>(256 - across) + right * across + 128) >> 8;
}

/// Between two texels, `by` from 0 to 255 of the way from the first: what `Bilinear` does each way.
inline Lanes4 Mix(Lanes4 first, Lanes4 second, std::uint16_t by) {
    return (first * static_cast<std::uint16_t>(256 - by) + second * by + 128) >> 8;
}

/// Straight alpha over an opaque frame.
inline std::uint32_t BlendLanes(Lanes4 source, std::uint32_t destination) {
    const std::uint16_t alpha = source[AlphaLane];
    const Lanes4 mixed = source * alpha + Unpack(destination) * static_cast<std::uint16_t>(255 - alpha) + 128;
    return PackLanes((mixed + (mixed >> 8)) >> 8) | 0xFF000000;
}

/// One row of a primitive, as its flags say. `from` is taken by reference, and only what is used of it read: a copy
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

using SpanFunction = void (*)(std::uint32_t*, int, const PackedPicture*, const SpanStart&, std::uint32_t);

template <std::size_t... Kinds>
constexpr std::array<SpanFunction, SpanKinds> MakeSpans(std::index_sequence<Kinds...>) {
    return {&DrawSpan<static_cast<unsigned>(Kinds)>...};
}

constexpr std::array<SpanFunction, SpanKinds> Spans = MakeSpans(std::make_index_sequence<SpanKinds>());

/// Whether the texels that a span reads, from its first pixel to its last, all lie within the page.
bool IsInside(const PackedPicture& page, const SpanStart& start, int count, bool filtered) {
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

/// The first column from `from` up to `limit` where either of two rows of a page's drawn texels is `drawn`; `limit`
/// when there is none.
int FindColumn(const std::uint64_t* top, const std::uint64_t* bottom, int from, int limit, bool drawn) {
    for (int x = from; x < limit;) {
        const int word = x >> 6;
        std::uint64_t bits = top[word] | bottom[word];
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
bool KnowsDrawn(const PackedPicture& page) {
    return page.drawn.size() == static_cast<std::size_t>(page.height) * static_cast<std::size_t>(page.WordsARow());
}

/// Whether the page tells which of its texels are opaque.
bool KnowsOpaque(const PackedPicture& page) {
    return KnowsDrawn(page) && page.opaque.size() == page.drawn.size();
}

/// Calls `visit(upper, lower, wanted)` with each word of a page's bits, `bits`, from column `first` to `last` of rows
/// `top` and `bottom`, all within the page, and the bits of it that those columns hold, until it returns false.
/// Returns whether it went through all of them.
template <class Visit>
bool EachWord(const PackedPicture& page, const std::vector<std::uint64_t>& bits, int first, int last, int top,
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
bool AnyDrawn(const PackedPicture& page, int first, int last, int top, int bottom) {
    return !EachWord(
        page, page.drawn, first, last, top, bottom,
        [](std::uint64_t upper, std::uint64_t lower, std::uint64_t wanted) { return ((upper | lower) & wanted) == 0; });
}

/// Whether every texel from column `first` to `last` of rows `top` and `bottom`, all within the page, is opaque.
bool AllOpaque(const PackedPicture& page, int first, int last, int top, int bottom) {
    return EachWord(page, page.opaque, first, last, top, bottom,
                    [](std::uint64_t upper, std::uint64_t lower, std::uint64_t wanted) {
                        return (upper & lower & wanted) == wanted;
                    });
}

/// Mixing down two rows of a page costs little beside reading them, so a run shorter than this of clear columns is
/// drawn through rather than split at.
constexpr int ShortestGap = 4;
/// The most columns that an upright span mixes down at a time.
constexpr int ColumnsAtATime = 512;
/// Beyond this many texels a pixel, mixing down every column costs more than mixing down the four texels of each.
constexpr int MostUprightStep = 2 << FractionBits;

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

/// How many rows ahead of the one it draws an upright span asks for the texels it will read.
constexpr int RowsAhead = 2;

/// Asks for the texels of a row from column `first` to `last`, which must lie within the page, without waiting for
/// them.
void Prefetch(const PackedPicture& page, int row, int first, int last) {
    const std::uint32_t* texels = Row(page, row);
    constexpr int TexelsALine = 16;
    for (int x = first; x < last + TexelsALine; x += TexelsALine) {
        __builtin_prefetch(texels + std::min(x, last));
    }
}

using UprightSpanFunction = void (*)(std::uint32_t*, int, const PackedPicture&, const SpanStart&, std::uint32_t);
/// By whether they are blended and tinted.
constexpr std::array<UprightSpanFunction, 4> UprightSpans{&DrawUprightSpan<false, false>, &DrawUprightSpan<false, true>,
                                                          &DrawUprightSpan<true, false>, &DrawUprightSpan<true, true>};

/// A value that changes evenly over the screen: `value` at its primitive's first corner, and `dx` and `dy` more a
/// pixel right and down. Reckoned from the corner, so that what is moved by whole pixels has the same values moved.
struct Plane {
    double value = 0, dx = 0, dy = 0;

    /// `x` and `y` pixels from the corner.
    double At(double x, double y) const { return value + x * dx + y * dy; }
};

/// Far beyond any page, yet within what the fixed point holds.
constexpr double FarTexel = 1 << 14;

/// Rounded half away from nothing, as `std::lround` does, but without calling the library, which a triangle does
/// for each of its rows.
int ToFixed(double value) {
    const double scaled = std::clamp(value, -FarTexel, FarTexel) * One;
    if (std::isnan(scaled)) {
        return 0;
    }
    const auto whole = static_cast<int>(scaled);
    // Exact, since what lies below the units of a double this size is held in full.
    const double rest = scaled - whole;
    return whole + static_cast<int>(rest >= 0.5) - static_cast<int>(rest <= -0.5);
}

/// Asks for the texels that pixels from (left, top) up to (right, bottom), counted from the primitive's corner, may
/// read, where they are few enough.
void PrefetchBox(const PackedPicture& page, const Plane& u, const Plane& v, double left, double right, double top,
                 double bottom) {
    constexpr double MostTexels = 256 * 64;
    const std::array<double, 4> us{u.At(left, top), u.At(right, top), u.At(left, bottom), u.At(right, bottom)};
    const std::array<double, 4> vs{v.At(left, top), v.At(right, top), v.At(left, bottom), v.At(right, bottom)};
    const auto [lowU, highU] = std::ranges::minmax(us);
    const auto [lowV, highV] = std::ranges::minmax(vs);
    if (!((highU - lowU + 2) * (highV - lowV + 2) <= MostTexels)) {
        return;
    }
    const auto within = [](double value, int size) {
        return static_cast<int>(std::clamp(value, 0.0, static_cast<double>(size - 1)));
    };
    const int first = within(lowU, page.width);
    const int last = within(highU + 1, page.width);
    const int firstRow = within(lowV, page.height);
    const int lastRow = within(highV + 1, page.height);
    for (int row = firstRow; row <= lastRow; ++row) {
        Prefetch(page, row, first, last);
    }
}

} // namespace

PackedPicture PackedPicture::From(const Bitmap& bitmap, bool grey) {
    PackedPicture picture{bitmap.Width(), bitmap.Height(), {}};
    picture.pixels.resize(static_cast<std::size_t>(bitmap.Width()) * static_cast<std::size_t>(bitmap.Height()));
    picture.Update(bitmap, {0, 0, bitmap.Width(), bitmap.Height()}, grey);
    return picture;
}

void PackedPicture::Update(const Bitmap& bitmap, const PixelRect& area, bool grey) {
    drawn.resize(static_cast<std::size_t>(height) * static_cast<std::size_t>(WordsARow()));
    opaque.resize(drawn.size());
    for (int y = area.y; y < area.y + area.height; ++y) {
        const Pixel* from = &bitmap.At(area.x, y);
        std::uint32_t* to =
            &pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(area.x)];
        for (int x = 0; x < area.width; ++x) {
            to[x] = grey ? PackGrey(from[x]) : Pack(from[x]);
        }
        const std::uint32_t* row = Row(*this, y);
        std::uint64_t* bits = drawn.data() + static_cast<std::ptrdiff_t>(y) * WordsARow();
        std::uint64_t* whole = opaque.data() + static_cast<std::ptrdiff_t>(y) * WordsARow();
        std::fill_n(bits, WordsARow(), 0);
        std::fill_n(whole, WordsARow(), 0);
        for (int x = 0; x < width; ++x) {
            bits[x / 64] |= std::uint64_t{(row[x] >> 24) != 0} << (x % 64);
            whole[x / 64] |= std::uint64_t{(row[x] >> 24) == 255} << (x % 64);
        }
    }
}

struct Blitter::Primitive {
    const PackedPicture* page = nullptr;
    /// The pixels it may cover, within its batch's clip: from (x0, y0) up to, not including, (x1, y1).
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    /// Its own first column, whatever cuts it, areas, clip or the window's edge: where its rows are read from.
    int firstColumn = 0;
    bool isRect = false;
    bool blended = false;
    bool varying = false;
    /// The colour of every vertex, when they are the same.
    std::uint32_t tint = 0xFFFFFFFF;
    /// A triangle's corners from the top, so that an edge that two triangles share is the same line in both; a
    /// rectangle's first corner. Its planes are reckoned from the first.
    std::array<double, 3> xs{}, ys{};
    /// Texel coordinates, less half a texel, then red, green, blue, alpha from 0 to 255.
    std::array<Plane, 6> planes{};
};

struct Blitter::Band {
    PixelRect area;
    /// Where its primitives begin and end among the blitter's list of them for each band.
    std::size_t first = 0;
    std::size_t end = 0;
};

struct Blitter::Split {
    PixelRect area;
    std::size_t firstBand = 0;
    int rows = 0;
};

int Blitter::DefaultThreads() {
    // The cores that the game may run on, which a container or the player can make fewer than the machine has.
    auto cores = static_cast<int>(std::thread::hardware_concurrency());
#ifdef __linux__
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        cores = CPU_COUNT(&allowed);
    }
#endif
    return std::clamp(cores / 2, 1, 4);
}

Blitter::Blitter(int threads) {
    for (int i = 1; i < threads; ++i) {
        _workers.emplace_back([this] { Serve(); });
    }
}

Blitter::~Blitter() {
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    for (std::thread& worker : _workers) {
        worker.join();
    }
}

void Blitter::Serve() {
    std::uint64_t seen = 0;
    for (;;) {
        const std::function<void(int)>* work = nullptr;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [&] { return _stopping || _round != seen; });
            if (_stopping) {
                return;
            }
            seen = _round;
            work = _work;
        }
        for (int job; (job = _nextJob.fetch_add(1)) < _jobCount;) {
            (*work)(job);
        }
        {
            const std::lock_guard lock(_mutex);
            --_busy;
        }
        _finished.notify_one();
    }
}

void Blitter::RunOnAll(int count, const std::function<void(int)>& work) {
    {
        const std::lock_guard lock(_mutex);
        _work = &work;
        _jobCount = count;
        _nextJob = 0;
        _busy = static_cast<int>(_workers.size());
        ++_round;
    }
    _wake.notify_all();
    for (int job; (job = _nextJob.fetch_add(1)) < count;) {
        work(job);
    }
    std::unique_lock lock(_mutex);
    _finished.wait(lock, [this] { return _busy == 0; });
}

void Blitter::Draw(const DrawList& list, std::span<const PackedPicture* const> pages, Pixel background,
                   const FrameView& frame, std::span<const PixelRect> areas) {
    const Part whole{&list, 0, list.Batches().size(), pages};
    Draw(std::span(&whole, 1), background, frame, areas);
}

void Blitter::Draw(std::span<const Part> parts, Pixel background, const FrameView& frame,
                   std::span<const PixelRect> areas) {
    _frame = frame;
    _background = Pack(background) | 0xFF000000;
    _bands.clear();
    _areas.clear();
    _splits.clear();
    long pixels = 0;
    for (const PixelRect& area : areas) {
        const int left = std::max(area.x, 0);
        const int top = std::max(area.y, 0);
        const int right = std::min(area.x + area.width, frame.width);
        const int bottom = std::min(area.y + area.height, frame.height);
        if (right > left && bottom > top) {
            pixels += static_cast<long>(right - left) * (bottom - top);
            _areas.push_back({left, top, right - left, bottom - top});
        }
    }
    if (_areas.empty()) {
        return;
    }
    // What this thread draws alone is an area a band, so that each primitive is set up once for it.
    const bool alone = pixels < SmallWork || _workers.empty();
    const int threads = static_cast<int>(_workers.size()) + 1;
    for (const PixelRect& area : _areas) {
        // Many bands a thread even out what lies where, and a thread that the system holds back delays little.
        const int rows =
            alone ? area.height : std::max(16, (area.height + BandsAThread * threads - 1) / (BandsAThread * threads));
        _splits.push_back({area, _bands.size(), rows});
        for (int y = area.y; y < area.y + area.height; y += rows) {
            _bands.push_back({{area.x, y, area.width, std::min(rows, area.y + area.height - y)}});
        }
    }
    // Cells of a size that puts a row of them in a word.
    _cellShift = SmallestCellShift;
    while (((frame.width - 1) >> _cellShift) >= 64) {
        ++_cellShift;
    }
    _cells.assign(static_cast<std::size_t>((frame.height - 1) >> _cellShift) + 1, 0);
    PixelRect reach = _areas.front();
    for (const PixelRect& area : _areas) {
        const std::uint64_t cells = CellsOf(area.x >> _cellShift, (area.x + area.width - 1) >> _cellShift);
        for (int row = area.y >> _cellShift; row <= (area.y + area.height - 1) >> _cellShift; ++row) {
            _cells[static_cast<std::size_t>(row)] |= cells;
        }
        const int right = std::max(reach.x + reach.width, area.x + area.width);
        const int bottom = std::max(reach.y + reach.height, area.y + area.height);
        reach.x = std::min(reach.x, area.x);
        reach.y = std::min(reach.y, area.y);
        reach.width = right - reach.x;
        reach.height = bottom - reach.y;
    }
    // Drawing everything, as after a zoom, has nothing to leave out.
    _drawsAll = _areas.size() == 1 && _areas.front() == PixelRect{0, 0, frame.width, frame.height};
    _primitives.clear();
    for (const Part& part : parts) {
        Prepare(part, reach);
    }
    Sort();
    const std::function<void(int)> work = [this](int band) { DrawBand(_bands[static_cast<std::size_t>(band)]); };
    if (alone) {
        for (std::size_t band = 0; band < _bands.size(); ++band) {
            work(static_cast<int>(band));
        }
    } else {
        RunOnAll(static_cast<int>(_bands.size()), work);
    }
}

bool Blitter::MayMeet(int left, int top, int right, int bottom) const {
    std::uint64_t met = 0;
    for (int row = top >> _cellShift; row <= bottom >> _cellShift; ++row) {
        met |= _cells[static_cast<std::size_t>(row)];
    }
    return (met & CellsOf(left >> _cellShift, right >> _cellShift)) != 0;
}

void Blitter::Prepare(const Part& part, const PixelRect& reach) {
    const DrawList& list = *part.list;
    const auto& vertices = list.Vertices();
    const auto& indices = list.Indices();
    const std::size_t endBatch = std::min(part.firstBatch + part.batchCount, list.Batches().size());
    const auto& items = list.Items();
    // In the order of their indices, as are the batches.
    auto item = items.begin();
    if (part.firstBatch < endBatch) {
        item = std::ranges::lower_bound(items, list.Batches()[part.firstBatch].firstIndex, {},
                                        &DrawList::Item::firstIndex);
    }
    for (std::size_t b = part.firstBatch; b < endBatch; ++b) {
        const DrawList::Batch& batch = list.Batches()[b];
        const std::size_t pageIndex = b - part.firstBatch;
        const PackedPicture* page = pageIndex < part.pages.size() ? part.pages[pageIndex] : nullptr;
        if ((batch.paint.texture != nullptr && page == nullptr) ||
            (batch.clip && (batch.clip->width <= 0 || batch.clip->height <= 0))) {
            continue;
        }
        PixelRect clip = batch.clip.value_or(PixelRect{0, 0, _frame.width, _frame.height});
        const int clipLeft = std::max({clip.x, 0, reach.x});
        const int clipTop = std::max({clip.y, 0, reach.y});
        const int clipRight = std::min({clip.x + clip.width, _frame.width, reach.x + reach.width});
        const int clipBottom = std::min({clip.y + clip.height, _frame.height, reach.y + reach.height});
        if (clipRight <= clipLeft || clipBottom <= clipTop ||
            !MayMeet(clipLeft, clipTop, clipRight - 1, clipBottom - 1)) {
            continue;
        }
        // Whether corners may cover a pixel of an area, cheaply enough for every primitive of a long list, of which
        // little damage leaves almost all out. A pixel is covered where its centre lies within the rounded corners'
        // bounds, so from the floor of the left to the floor of the right it takes in half a pixel more each way than
        // any that can be; what it lets through is tested in full.
        const auto mayMeet = [&](auto... corners) {
            if (_drawsAll) {
                return true;
            }
            const float left = std::min({corners->position.x...});
            const float right = std::max({corners->position.x...});
            const float top = std::min({corners->position.y...});
            const float bottom = std::max({corners->position.y...});
            if (std::isnan((corners->position.x + ...) + (corners->position.y + ...))) {
                return true;
            }
            // Truncating what is not below nothing takes the floor, without calling the library.
            const auto floor = [](float value, int limit) {
                return static_cast<int>(std::clamp(value, -2.0f, static_cast<float>(limit) + 2) + 2) - 2;
            };
            const int x0 = std::max(floor(left, _frame.width), clipLeft);
            const int x1 = std::min(floor(right, _frame.width), clipRight - 1);
            const int y0 = std::max(floor(top, _frame.height), clipTop);
            const int y1 = std::min(floor(bottom, _frame.height), clipBottom - 1);
            return x0 <= x1 && y0 <= y1 && MayMeet(x0, y0, x1, y1);
        };
        const DrawList::ScreenVertex* first = vertices.data() + batch.firstVertex;
        const int* index = indices.data() + batch.firstIndex;
        const double width = page != nullptr ? page->width : 1;
        const double height = page != nullptr ? page->height : 1;

        const auto bounded = [&](Primitive& primitive, double left, double top, double right, double bottom) {
            primitive.firstColumn = CeilHalf(left);
            primitive.x0 = std::max(CeilHalf(left), clipLeft);
            primitive.y0 = std::max(CeilHalf(top), clipTop);
            primitive.x1 = std::min(CeilHalf(right), clipRight);
            primitive.y1 = std::min(CeilHalf(bottom), clipBottom);
            // Damage far apart, a car here and a timer there, leaves most of what lies between alone.
            return primitive.x0 < primitive.x1 && primitive.y0 < primitive.y1 &&
                   std::ranges::any_of(_areas, [&](const PixelRect& area) {
                       return primitive.x0 < area.x + area.width && area.x < primitive.x1 &&
                              primitive.y0 < area.y + area.height && area.y < primitive.y1;
                   });
        };
        const auto base = [&] {
            Primitive primitive;
            primitive.page = page;
            primitive.blended = !batch.paint.opaque;
            return primitive;
        };

        // The list's items, a quad or a mesh's triangles each, say where they may draw: the triangles that lie within
        // one that meets no area are left out without reading their corners.
        const int triangles = batch.indexCount / 3;
        const auto linked = [&](int triangle) {
            // Whether this triangle and the one before it may be a quad, which is left out or drawn whole.
            const int i = 3 * triangle;
            return triangle > 0 && i + 2 < batch.indexCount && index[i] == index[i - 3] && index[i + 1] == index[i - 1];
        };
        _runs.clear();
        int kept = _drawsAll ? triangles : 0;
        for (; item != items.end() && item->firstIndex < batch.firstIndex; ++item) {
        }
        for (; !_drawsAll && item != items.end() && item->firstIndex < batch.firstIndex + batch.indexCount; ++item) {
            const PixelRect& bounds = item->bounds;
            const int x0 = std::max(bounds.x, clipLeft);
            const int x1 = std::min(bounds.x + bounds.width - 1, clipRight - 1);
            const int y0 = std::max(bounds.y, clipTop);
            const int y1 = std::min(bounds.y + bounds.height - 1, clipBottom - 1);
            if (x0 <= x1 && y0 <= y1 && MayMeet(x0, y0, x1, y1)) {
                continue;
            }
            // The triangles wholly within it.
            const int from = (item->firstIndex - batch.firstIndex + 2) / 3;
            const int to = std::min((item->firstIndex + item->indexCount - batch.firstIndex) / 3, triangles);
            if (from >= to) {
                continue;
            }
            if (kept < from) {
                _runs.emplace_back(kept, from);
            }
            kept = std::max(kept, to);
        }
        if (_drawsAll) {
            _runs.emplace_back(0, triangles);
        } else if (kept < triangles) {
            _runs.emplace_back(kept, triangles);
        }
        // A run begins and ends where no quad may cross, so that each quad in it is found as drawing it all finds it.
        std::size_t merged = 0;
        for (auto [from, to] : _runs) {
            while (linked(from)) {
                --from;
            }
            while (to < triangles && linked(to)) {
                ++to;
            }
            if (merged > 0 && from <= _runs[merged - 1].second) {
                _runs[merged - 1].second = std::max(_runs[merged - 1].second, to);
            } else {
                _runs[merged++] = {from, to};
            }
        }
        _runs.resize(merged);

        for (const auto& [from, to] : _runs) {
            for (int i = 3 * from; i < 3 * to; i += 3) {
                const std::array<const DrawList::ScreenVertex*, 3> corner{&first[index[i]], &first[index[i + 1]],
                                                                          &first[index[i + 2]]};
                // A quad is left out whole or tested whole, so that it is drawn as one rectangle wherever the areas
                // lie.
                const bool mayBeQuad =
                    i + 5 < batch.indexCount && index[i + 3] == index[i] && index[i + 4] == index[i + 2];
                if (mayBeQuad ? !mayMeet(corner[0], corner[1], corner[2], &first[index[i + 5]])
                              : !mayMeet(corner[0], corner[1], corner[2])) {
                    // Its second triangle misses too, and is left out with it unless it may begin a quad of its own.
                    if (mayBeQuad &&
                        !(i + 8 < batch.indexCount && index[i + 6] == index[i + 3] && index[i + 7] == index[i + 5])) {
                        i += 3;
                    }
                    continue;
                }
                // A quad of the list's own making, upright and not turned on its texture, is drawn as a rectangle.
                if (i + 5 < batch.indexCount) {
                    const std::array<const DrawList::ScreenVertex*, 3> next{&first[index[i + 3]], &first[index[i + 4]],
                                                                            &first[index[i + 5]]};
                    // The list cuts a quad as (a, b, c) and (a, c, d), a and c being opposite corners.
                    const DrawList::ScreenVertex& a = *corner[0];
                    const DrawList::ScreenVertex& b = *corner[1];
                    const DrawList::ScreenVertex& c = *corner[2];
                    const DrawList::ScreenVertex& d = *next[2];
                    const auto same = [](float one, float other) { return one == other; };
                    const bool bOnA = same(b.position.x, a.position.x) && same(b.position.y, c.position.y) &&
                                      same(d.position.x, c.position.x) && same(d.position.y, a.position.y) &&
                                      same(b.uv.x, a.uv.x) && same(b.uv.y, c.uv.y) && same(d.uv.x, c.uv.x) &&
                                      same(d.uv.y, a.uv.y);
                    const bool bOnC = same(b.position.x, c.position.x) && same(b.position.y, a.position.y) &&
                                      same(d.position.x, a.position.x) && same(d.position.y, c.position.y) &&
                                      same(b.uv.x, c.uv.x) && same(b.uv.y, a.uv.y) && same(d.uv.x, a.uv.x) &&
                                      same(d.uv.y, c.uv.y);
                    if (next[0] == corner[0] && next[1] == corner[2] && (bOnA || bOnC) &&
                        a.position.x != c.position.x && a.position.y != c.position.y && a.color == b.color &&
                        a.color == c.color && a.color == d.color) {
                        i += 3;
                        Primitive primitive = base();
                        const glm::dvec2 at = Snapped(a.position), to = Snapped(c.position);
                        const double left = std::min(at.x, to.x);
                        const double right = std::max(at.x, to.x);
                        const double top = std::min(at.y, to.y);
                        const double bottom = std::max(at.y, to.y);
                        if (!bounded(primitive, left, top, right, bottom)) {
                            continue;
                        }
                        primitive.isRect = true;
                        primitive.tint = Pack(a.color);
                        primitive.blended = primitive.blended || a.color.a < 255;
                        const double du = (c.uv.x - a.uv.x) / (to.x - at.x) * width;
                        const double dv = (c.uv.y - a.uv.y) / (to.y - at.y) * height;
                        primitive.xs[0] = at.x;
                        primitive.ys[0] = at.y;
                        primitive.planes[0] = {a.uv.x * width - 0.5, du, 0};
                        primitive.planes[1] = {a.uv.y * height - 0.5, 0, dv};
                        _primitives.push_back(primitive);
                        continue;
                    }
                }

                Primitive primitive = base();
                const std::array<glm::dvec2, 3> at{Snapped(corner[0]->position), Snapped(corner[1]->position),
                                                   Snapped(corner[2]->position)};
                const double left = std::min({at[0].x, at[1].x, at[2].x});
                const double right = std::max({at[0].x, at[1].x, at[2].x});
                const double top = std::min({at[0].y, at[1].y, at[2].y});
                const double bottom = std::max({at[0].y, at[1].y, at[2].y});
                if (!bounded(primitive, left, top, right, bottom)) {
                    continue;
                }
                std::array<const DrawList::ScreenVertex*, 3> sorted = corner;
                std::ranges::sort(sorted, [](const auto* one, const auto* other) {
                    return std::pair(one->position.y, one->position.x) <
                           std::pair(other->position.y, other->position.x);
                });
                for (std::size_t k = 0; k < 3; ++k) {
                    primitive.xs[k] = Snapped(sorted[k]->position.x);
                    primitive.ys[k] = Snapped(sorted[k]->position.y);
                }
                const double x10 = primitive.xs[1] - primitive.xs[0];
                const double y10 = primitive.ys[1] - primitive.ys[0];
                const double x20 = primitive.xs[2] - primitive.xs[0];
                const double y20 = primitive.ys[2] - primitive.ys[0];
                const double area = x10 * y20 - x20 * y10;
                if (area == 0) {
                    continue;
                }
                const auto plane = [&](auto value) {
                    const double a0 = value(*sorted[0]);
                    const double a1 = value(*sorted[1]) - a0;
                    const double a2 = value(*sorted[2]) - a0;
                    const double dx = (a1 * y20 - a2 * y10) / area;
                    const double dy = (a2 * x10 - a1 * x20) / area;
                    return Plane{a0, dx, dy};
                };
                primitive.planes[0] = plane([&](const auto& vertex) { return vertex.uv.x * width - 0.5; });
                primitive.planes[1] = plane([&](const auto& vertex) { return vertex.uv.y * height - 0.5; });
                primitive.varying = !(corner[0]->color == corner[1]->color && corner[0]->color == corner[2]->color);
                primitive.tint = Pack(corner[0]->color);
                primitive.blended = primitive.blended || corner[0]->color.a < 255 || corner[1]->color.a < 255 ||
                                    corner[2]->color.a < 255;
                if (primitive.varying) {
                    primitive.planes[2] = plane([](const auto& vertex) { return static_cast<double>(vertex.color.r); });
                    primitive.planes[3] = plane([](const auto& vertex) { return static_cast<double>(vertex.color.g); });
                    primitive.planes[4] = plane([](const auto& vertex) { return static_cast<double>(vertex.color.b); });
                    primitive.planes[5] = plane([](const auto& vertex) { return static_cast<double>(vertex.color.a); });
                }
                _primitives.push_back(primitive);
            }
        }
    }
}

void Blitter::Sort() {
    // Each primitive is counted in every band that it meets, then written there.
    const auto forEachBand = [this](const Primitive& primitive, const auto& use) {
        for (const Split& split : _splits) {
            const PixelRect& area = split.area;
            const int top = std::max(primitive.y0, area.y);
            const int bottom = std::min(primitive.y1, area.y + area.height);
            if (primitive.x0 >= area.x + area.width || area.x >= primitive.x1 || top >= bottom) {
                continue;
            }
            const auto first = split.firstBand + static_cast<std::size_t>((top - area.y) / split.rows);
            const auto last = split.firstBand + static_cast<std::size_t>((bottom - 1 - area.y) / split.rows);
            for (std::size_t band = first; band <= last; ++band) {
                use(band);
            }
        }
    };
    for (Band& band : _bands) {
        band.first = band.end = 0;
    }
    for (const Primitive& primitive : _primitives) {
        forEachBand(primitive, [this](std::size_t band) { ++_bands[band].end; });
    }
    std::size_t total = 0;
    for (Band& band : _bands) {
        band.first = total;
        total += band.end;
        band.end = band.first;
    }
    _sorted.resize(total);
    for (std::size_t i = 0; i < _primitives.size(); ++i) {
        forEachBand(_primitives[i],
                    [&](std::size_t band) { _sorted[_bands[band].end++] = static_cast<std::uint32_t>(i); });
    }
}

namespace {

/// How many rows, and columns of pixels, of a textured triangle are drawn together.
constexpr int RowsAtATime = 32;
constexpr int ColumnsOfTexels = 64;
/// A textured row is read afresh every so many columns, counted from the triangle's own first column, and stepped
/// from there: what a pixel reads depends on the triangle alone, and stepping strays no further than this.
constexpr int ColumnsAStep = 4 * ColumnsOfTexels;

/// Beyond this, in fixed point, no texel is near.
constexpr long FarFixed = static_cast<long>(FarTexel * One);

/// `value` moved `pixels` steps `by`, however far, within what the fixed point holds.
int Stepped(int value, long pixels, int by) {
    return static_cast<int>(std::clamp(value + pixels * by, -FarFixed, FarFixed));
}

/// `pixels` further along a row, reading or shading or both.
void Skip(SpanStart& start, long pixels, bool reading, bool shading) {
    if (reading) {
        start.u = Stepped(start.u, pixels, start.du);
        start.v = Stepped(start.v, pixels, start.dv);
    }
    if (shading) {
        for (std::size_t c = 0; c < 4; ++c) {
            start.colour[c] = Stepped(start.colour[c], pixels, start.colourStep[c]);
        }
    }
}

/// One row of a triangle.
struct Run {
    /// Its own first pixel, wherever it is cut.
    int first = 0;
    int left = 0;
    int right = 0;
    double centre = 0;
    /// Where it is read from, how, and up to where before it is read afresh.
    int at = 0;
    SpanStart start;
    int reach = 0;
};

/// Where a rectangle's row is read from at pixel `x`, and how far along each pixel moves: from the rectangle's own
/// first column and stepped from there, so that a pixel comes out the same wherever an area, a clip or the window's
/// edge cuts the row.
SpanStart RectStart(const Blitter::Primitive& primitive, int x) {
    SpanStart start;
    start.u = ToFixed(primitive.planes[0].At(primitive.firstColumn + 0.5 - primitive.xs[0], 0));
    start.du = ToFixed(primitive.planes[0].dx);
    // Eight bits of fraction are all that filtering takes; rounding to them lets a picture drawn at its own size be
    // copied.
    start.u = (start.u + 128) & ~255;
    if (std::abs(start.du - (1 << FractionBits)) <= 2) {
        start.du = 1 << FractionBits;
    }
    start.u = Stepped(start.u, static_cast<long>(x) - primitive.firstColumn, start.du);
    return start;
}

/// Where a rectangle's row `y` is read, down the page.
int RectRow(const Blitter::Primitive& primitive, int y) {
    return (ToFixed(primitive.planes[1].At(0, y + 0.5 - primitive.ys[0])) + 128) & ~255;
}

/// The columns of the page that a row read from `u` to `lastU` may take, filtered and clamped to the page.
std::pair<int, int> ColumnsRead(const PackedPicture& page, long u, long lastU) {
    const long low = std::clamp<long>(std::min(u, lastU) >> FractionBits, 0, page.width - 1);
    const long high = std::clamp<long>((std::max(u, lastU) >> FractionBits) + 1, 0, page.width - 1);
    return {static_cast<int>(low), static_cast<int>(high)};
}

/// Whether the primitive puts in every pixel of `area` what it alone decides, whatever was there.
bool Covers(const Blitter::Primitive& primitive, const PixelRect& area) {
    if (!primitive.isRect || primitive.x0 > area.x || primitive.x1 < area.x + area.width || primitive.y0 > area.y ||
        primitive.y1 < area.y + area.height) {
        return false;
    }
    if (!primitive.blended) {
        return true;
    }
    // Blended, it covers only where every texel that a pixel mixes is opaque and the tint keeps them so.
    const PackedPicture* page = primitive.page;
    if (page == nullptr || primitive.tint >> 24 != 255 || !KnowsOpaque(*page)) {
        return false;
    }
    const SpanStart start = RectStart(primitive, area.x);
    const auto [first, last] = ColumnsRead(*page, start.u, start.u + static_cast<long>(start.du) * (area.width - 1));
    for (int y = area.y; y < area.y + area.height; ++y) {
        const int row = RectRow(primitive, y) >> FractionBits;
        if (!AllOpaque(*page, first, last, Clamp(row, 0, page->height - 1), Clamp(row + 1, 0, page->height - 1))) {
            return false;
        }
    }
    return true;
}

} // namespace

void Blitter::DrawBand(const Band& band) const {
    const PixelRect& area = band.area;
    const int right = area.x + area.width;
    const int bottom = area.y + area.height;
    // What lies under a primitive that covers the whole band is hidden by it, and is not drawn.
    std::size_t first = band.first;
    bool covered = false;
    for (std::size_t index = band.end; index > band.first && !covered; --index) {
        covered = Covers(_primitives[_sorted[index - 1]], area);
        first = index - 1;
    }
    if (!covered) {
        first = band.first;
        for (int y = area.y; y < bottom; ++y) {
            std::fill_n(_frame.pixels + static_cast<std::ptrdiff_t>(y) * _frame.stride + area.x, area.width,
                        _background);
        }
    }
    for (std::size_t index = first; index < band.end; ++index) {
        const Primitive& primitive = _primitives[_sorted[index]];
        const int x0 = std::max(primitive.x0, area.x);
        const int x1 = std::min(primitive.x1, right);
        const int y0 = std::max(primitive.y0, area.y);
        const int y1 = std::min(primitive.y1, bottom);
        if (x0 >= x1 || y0 >= y1) {
            continue;
        }
        const bool textured = primitive.page != nullptr;
        const bool tinted = primitive.tint != 0xFFFFFFFF;
        const bool blended = primitive.blended;

        if (primitive.isRect) {
            const double cornerY = primitive.ys[0];
            SpanStart start = RectStart(primitive, x0);
            const bool exactAcross = textured && (start.u & 0xFF00) == 0 && (start.du & 0xFFFF) == 0;
            const long lastU = start.u + static_cast<long>(start.du) * (x1 - x0 - 1);
            // A blended row that reads only clear texels leaves every pixel as it is: such rows, which the clear
            // margins of sprites make many of, are neither read nor asked for ahead.
            const bool skipsClear = textured && blended && KnowsDrawn(*primitive.page);
            const auto [firstRead, lastRead] =
                textured ? ColumnsRead(*primitive.page, start.u, lastU) : std::pair<int, int>{};
            const auto rowsDrawn = [&](int row) {
                const int last = primitive.page->height - 1;
                return AnyDrawn(*primitive.page, firstRead, lastRead, Clamp(row, 0, last), Clamp(row + 1, 0, last));
            };
            for (int y = y0; y < y1; ++y) {
                std::uint32_t* out = _frame.pixels + static_cast<std::ptrdiff_t>(y) * _frame.stride + x0;
                if (!textured) {
                    if (!blended) {
                        std::fill_n(out, x1 - x0, primitive.tint | 0xFF000000);
                    } else {
                        Spans[Blended](out, x1 - x0, nullptr, start, primitive.tint);
                    }
                    continue;
                }
                start.v = RectRow(primitive, y);
                const bool exact = exactAcross && (start.v & 0xFF00) == 0;
                const int row = start.v >> FractionBits;
                if (skipsClear && !rowsDrawn(row)) {
                    continue;
                }
                if (exact && !blended && !tinted && start.du == 1 << FractionBits && row >= 0 &&
                    row < primitive.page->height && start.u >= 0 && (lastU >> FractionBits) < primitive.page->width) {
                    std::memcpy(out,
                                primitive.page->pixels.data() +
                                    static_cast<std::ptrdiff_t>(row) * primitive.page->width +
                                    (start.u >> FractionBits),
                                static_cast<std::size_t>(x1 - x0) * sizeof(std::uint32_t));
                    continue;
                }
                const bool inside = IsInside(*primitive.page, start, x1 - x0, !exact);
                if (inside && !exact && std::abs(start.du) <= MostUprightStep) {
                    // The rows a few rows further down read are asked for now, so that they have come by then.
                    const auto ahead =
                        static_cast<int>(std::clamp(primitive.planes[1].At(0, y + RowsAhead + 0.5 - cornerY), -1.0,
                                                    static_cast<double>(primitive.page->height)));
                    if (y + RowsAhead < y1 && ahead >= 0 && ahead + 1 < primitive.page->height &&
                        (!skipsClear || rowsDrawn(ahead))) {
                        const int first = static_cast<int>(std::min<long>(start.u, lastU) >> FractionBits);
                        const int last = static_cast<int>(std::max<long>(start.u, lastU) >> FractionBits) + 1;
                        Prefetch(*primitive.page, ahead, first, last);
                        Prefetch(*primitive.page, ahead + 1, first, last);
                    }
                    UprightSpans[(blended ? 2 : 0) | (tinted ? 1 : 0)](out, x1 - x0, *primitive.page, start,
                                                                       primitive.tint);
                    continue;
                }
                const unsigned kind = Textured | (blended ? Blended : 0) | (tinted ? Tinted : 0) |
                                      (exact ? 0 : Filtered) | (inside ? Inside : 0);
                Spans[kind](out, x1 - x0, primitive.page, start, primitive.tint);
            }
            continue;
        }

        const unsigned kind = (textured ? Textured | Filtered : 0) | (blended ? Blended : 0) |
                              (primitive.varying ? Varying : 0) | (tinted ? Tinted : 0);
        // Edges are reckoned from the first column, so that a triangle moved by whole pixels has the same ones moved.
        const int origin = primitive.firstColumn;
        const auto& ys = primitive.ys;
        const std::array<double, 3> xs{primitive.xs[0] - origin, primitive.xs[1] - origin, primitive.xs[2] - origin};
        const double longSlope = (xs[2] - xs[0]) / (ys[2] - ys[0]);
        const double upperSlope = ys[1] > ys[0] ? (xs[1] - xs[0]) / (ys[1] - ys[0]) : 0;
        const double lowerSlope = ys[2] > ys[1] ? (xs[2] - xs[1]) / (ys[2] - ys[1]) : 0;
        SpanStart steps;
        if (textured) {
            steps.du = ToFixed(primitive.planes[0].dx);
            steps.dv = ToFixed(primitive.planes[1].dx);
        }
        if (primitive.varying) {
            for (std::size_t c = 0; c < 4; ++c) {
                steps.colourStep[c] = ToFixed(primitive.planes[c + 2].dx);
            }
        }
        // Where a row is read at pixel `x`, `down` pixels below the first corner: for every row, so inline.
        const auto startAt = [&](int x, double down) __attribute__((always_inline)) {
            SpanStart start = steps;
            const double middle = x + 0.5 - primitive.xs[0];
            if (textured) {
                start.u = ToFixed(primitive.planes[0].At(middle, down));
                start.v = ToFixed(primitive.planes[1].At(middle, down));
            }
            if (primitive.varying) {
                for (std::size_t c = 0; c < 4; ++c) {
                    // A little over, so that rounding inside the triangle never goes below nothing.
                    start.colour[c] = ToFixed(primitive.planes[c + 2].At(middle, down)) + 64;
                }
            }
            return start;
        };
        // A wide textured triangle is drawn a few rows and columns at a time, so that the texels that one row reads
        // are still at hand for the next, as they are not when a row reads across a whole page.
        std::array<Run, RowsAtATime> runs;
        for (int top = y0; top < y1; top += RowsAtATime) {
            const int rows = std::min(RowsAtATime, y1 - top);
            int leftmost = x1;
            int rightmost = x0;
            for (int row = 0; row < rows; ++row) {
                Run& run = runs[static_cast<std::size_t>(row)];
                run.centre = top + row + 0.5;
                const double onLong = xs[0] + (run.centre - ys[0]) * longSlope;
                const double onShort = run.centre < ys[1] ? xs[0] + (run.centre - ys[0]) * upperSlope
                                                          : xs[1] + (run.centre - ys[1]) * lowerSlope;
                run.first = std::max(CeilHalf(std::min(onLong, onShort)), 0) + origin;
                run.left = std::max(run.first, x0);
                run.right = std::min(CeilHalf(std::max(onLong, onShort)) + origin, x1);
                if (run.left >= run.right) {
                    continue;
                }
                leftmost = std::min(leftmost, run.left);
                rightmost = std::max(rightmost, run.right);
                // A plain row is read once, from its first pixel; a textured one afresh at each step's columns.
                const int step = textured ? (run.left - origin) / ColumnsAStep * ColumnsAStep + origin : run.first;
                const int anchor = std::max(run.first, step);
                run.start = startAt(anchor, run.centre - ys[0]);
                if (run.left != anchor) {
                    Skip(run.start, static_cast<long>(run.left) - anchor, textured, primitive.varying);
                }
                run.at = run.left;
                run.reach = textured ? step + ColumnsAStep : INT_MAX;
            }
            const int columns = textured ? ColumnsOfTexels : rightmost - leftmost;
            // The texels of each block of pixels are asked for while the one before it is drawn.
            const auto prefetch = [&](int from) {
                if (textured && from < rightmost) {
                    PrefetchBox(*primitive.page, primitive.planes[0], primitive.planes[1], from - primitive.xs[0],
                                std::min(rightmost, from + columns) - primitive.xs[0], top - ys[0], top + rows - ys[0]);
                }
            };
            prefetch(leftmost);
            for (int from = leftmost; from < rightmost; from += columns) {
                const int to = std::min(rightmost, from + columns);
                prefetch(to);
                for (int row = 0; row < rows; ++row) {
                    Run& run = runs[static_cast<std::size_t>(row)];
                    const int right = std::min(run.right, to);
                    for (int left = std::max(run.left, from); left < right;) {
                        if (left >= run.reach) {
                            run.at = (left - origin) / ColumnsAStep * ColumnsAStep + origin;
                            run.start = startAt(run.at, run.centre - ys[0]);
                            run.reach = run.at + ColumnsAStep;
                        }
                        const int end = std::min(right, run.reach);
                        SpanStart start = run.start;
                        if (left != run.at) {
                            Skip(start, static_cast<long>(left) - run.at, textured, primitive.varying);
                        }
                        const unsigned inside =
                            textured && IsInside(*primitive.page, start, end - left, true) ? Inside : 0;
                        Spans[kind | inside](_frame.pixels + static_cast<std::ptrdiff_t>(top + row) * _frame.stride +
                                                 left,
                                             end - left, primitive.page, start, primitive.tint);
                        left = end;
                    }
                }
            }
        }
    }
}

} // namespace Mevo
