#include "engine/graphics/blitter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <utility>

namespace Mevo {
namespace {

/// Texel coordinates and their steps carry this many bits of fraction; filtering uses the top eight of them.
constexpr int FractionBits = 16;
constexpr double One = 1 << FractionBits;
/// Below this many pixels, waking the other threads costs more than it saves.
constexpr long SmallWork = 64 * 1024;
constexpr int BandsAThread = 8;
/// Far enough outside any window to be the same as infinity, near enough to stay exact.
constexpr double Far = 1 << 22;

constexpr std::uint32_t Pack(Pixel pixel) {
    return std::uint32_t{pixel.a} << 24 | std::uint32_t{pixel.r} << 16 | std::uint32_t{pixel.g} << 8 | pixel.b;
}

std::uint32_t PackGrey(Pixel pixel) {
    const auto luma = static_cast<std::uint8_t>((77 * pixel.r + 150 * pixel.g + 29 * pixel.b) >> 8);
    return Pack({luma, luma, luma, pixel.a});
}

int Clamp(int value, int low, int high) {
    return value < low ? low : value > high ? high : value;
}

int CeilHalf(double value) {
    return static_cast<int>(std::ceil(std::clamp(value, -Far, Far) - 0.5));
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
    /// Reads along a row of the page, as an upright rectangle does, and inside it.
    Upright = 64,
};
constexpr unsigned SpanKinds = 128;

inline const std::uint32_t* Row(const PackedPicture& page, int y) {
    return page.pixels.data() + static_cast<std::ptrdiff_t>(y) * page.width;
}

/// The four texels around a point, left to right and top to bottom.
template <unsigned Flags>
inline std::array<std::uint32_t, 4> Neighbours(const PackedPicture& page, int x, int y) {
    if constexpr ((Flags & Inside) != 0) {
        const std::uint32_t* top = Row(page, y) + x;
        const std::uint32_t* bottom = top + page.width;
        return {top[0], top[1], bottom[0], bottom[1]};
    } else {
        const int x0 = Clamp(x, 0, page.width - 1);
        const int x1 = Clamp(x + 1, 0, page.width - 1);
        const std::uint32_t* top = Row(page, Clamp(y, 0, page.height - 1));
        const std::uint32_t* bottom = Row(page, Clamp(y + 1, 0, page.height - 1));
        return {top[x0], top[x1], bottom[x0], bottom[x1]};
    }
}

/// A pixel's four channels, or two pixels' eight, with room to multiply: in the order of the bytes of a packed
/// pixel in memory.
using Lanes4 = std::uint16_t __attribute__((ext_vector_type(4)));
using Lanes8 = std::uint16_t __attribute__((ext_vector_type(8)));
using Bytes4 = std::uint8_t __attribute__((ext_vector_type(4)));
using Ints4 = std::int32_t __attribute__((ext_vector_type(4)));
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

/// One row of a primitive, as its flags say.
template <unsigned Flags>
void DrawSpan(std::uint32_t* out, int count, const PackedPicture* page, SpanStart start, std::uint32_t tint) {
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
    // The two rows that an upright span reads. Its texels are mixed down them once a column, and kept while the
    // span stays between the same two columns, as it does for many pixels where a picture is drawn larger.
    const std::uint32_t* uprightTop = nullptr;
    const std::uint32_t* uprightBottom = nullptr;
    std::uint16_t down = 0;
    int column = -2;
    Lanes4 leftColumn{};
    Lanes4 rightColumn{};
    bool leftClear = false;
    bool rightClear = false;
    if constexpr ((Flags & (Upright | Textured)) == (Upright | Textured)) {
        uprightTop = Row(*page, start.v >> FractionBits);
        uprightBottom = uprightTop + page->width;
        down = static_cast<std::uint16_t>(start.v >> (FractionBits - 8) & 255);
    }
    for (int i = 0; i < count; ++i) {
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
                if constexpr ((Flags & Upright) != 0) {
                    const int x = u >> FractionBits;
                    if (x != column) {
                        const auto mixDown = [&](int at, Lanes4& mixed, bool& clear) {
                            mixed = Mix(Unpack(uprightTop[at]), Unpack(uprightBottom[at]), down);
                            clear = ((uprightTop[at] | uprightBottom[at]) >> 24) == 0;
                        };
                        if (x == column + 1) {
                            leftColumn = rightColumn;
                            leftClear = rightClear;
                        } else {
                            mixDown(x, leftColumn, leftClear);
                        }
                        mixDown(x + 1, rightColumn, rightClear);
                        column = x;
                    }
                    // Most of a sprite's box is empty.
                    if (IsBlended && leftClear && rightClear) {
                        continue;
                    }
                    source = Mix(leftColumn, rightColumn, across);
                } else {
                    const auto [topLeft, topRight, bottomLeft, bottomRight] =
                        Neighbours<Flags>(*page, u >> FractionBits, v >> FractionBits);
                    if (IsBlended && ((topLeft | topRight | bottomLeft | bottomRight) >> 24) == 0) {
                        continue;
                    }
                    source = Bilinear(topLeft, topRight, bottomLeft, bottomRight, across,
                                      static_cast<std::uint16_t>(v >> (FractionBits - 8) & 255));
                }
            } else {
                const int x = u >> FractionBits;
                const int y = v >> FractionBits;
                source = Unpack((Flags & Inside) != 0
                                    ? Row(*page, y)[x]
                                    : Row(*page, Clamp(y, 0, page->height - 1))[Clamp(x, 0, page->width - 1)]);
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

using SpanFunction = void (*)(std::uint32_t*, int, const PackedPicture*, SpanStart, std::uint32_t);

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

/// Leaves out the ends of a blended upright span, wholly inside the page and moving right along it, that read only
/// clear texels and so would draw nothing. False when nothing is left.
bool TrimClear(const PackedPicture& page, SpanStart& start, int& offset, int& count) {
    const int row = start.v >> FractionBits;
    if (start.du <= 0 || page.reaches.size() != static_cast<std::size_t>(page.height) || row < 0 ||
        row >= page.height) {
        return true;
    }
    const PackedPicture::Reach& top = page.reaches[static_cast<std::size_t>(row)];
    const PackedPicture::Reach& bottom = page.reaches[static_cast<std::size_t>(std::min(row + 1, page.height - 1))];
    const long first = std::min(top.first, bottom.first);
    const long last = std::max(top.last, bottom.last);
    if (first > last) {
        return false;
    }
    // A pixel reads the texel its point falls in and the one to its right.
    const long from = (first - 1) * static_cast<long>(One);
    const long to = (last + 1) * static_cast<long>(One);
    const auto stepsTo = [&](long u) { return u <= start.u ? 0L : (u - start.u + start.du - 1) / start.du; };
    const long begin = std::min<long>(stepsTo(from), count);
    const long end = std::min<long>(stepsTo(to), count);
    if (begin >= end) {
        return false;
    }
    offset = static_cast<int>(begin);
    count = static_cast<int>(end - begin);
    start.u += static_cast<int>(begin * start.du);
    return true;
}

/// A value that changes evenly over the screen: at (x, y) it is base + x * dx + y * dy.
struct Plane {
    double base = 0, dx = 0, dy = 0;

    double At(double x, double y) const { return base + x * dx + y * dy; }
};

/// Far beyond any page, yet within what the fixed point holds.
constexpr double FarTexel = 1 << 14;

int ToFixed(double value) {
    return static_cast<int>(std::lround(std::clamp(value, -FarTexel, FarTexel) * One));
}

} // namespace

PackedPicture PackedPicture::From(const Bitmap& bitmap, bool grey) {
    PackedPicture picture{bitmap.Width(), bitmap.Height(), {}};
    picture.pixels.resize(static_cast<std::size_t>(bitmap.Width()) * static_cast<std::size_t>(bitmap.Height()));
    picture.Update(bitmap, {0, 0, bitmap.Width(), bitmap.Height()}, grey);
    return picture;
}

void PackedPicture::Update(const Bitmap& bitmap, const PixelRect& area, bool grey) {
    reaches.resize(static_cast<std::size_t>(height));
    for (int y = area.y; y < area.y + area.height; ++y) {
        const Pixel* from = &bitmap.At(area.x, y);
        std::uint32_t* to =
            &pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(area.x)];
        for (int x = 0; x < area.width; ++x) {
            to[x] = grey ? PackGrey(from[x]) : Pack(from[x]);
        }
        const std::uint32_t* row = Row(*this, y);
        Reach& reach = reaches[static_cast<std::size_t>(y)];
        reach = {};
        for (int x = 0; x < width; ++x) {
            if ((row[x] >> 24) != 0) {
                reach.first = x;
                break;
            }
        }
        for (int x = width - 1; x >= reach.first; --x) {
            if ((row[x] >> 24) != 0) {
                reach.last = x;
                break;
            }
        }
    }
}

struct Blitter::Primitive {
    const PackedPicture* page = nullptr;
    /// The pixels it may cover, within its batch's clip: from (x0, y0) up to, not including, (x1, y1).
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool isRect = false;
    bool blended = false;
    bool varying = false;
    /// The colour of every vertex, when they are the same.
    std::uint32_t tint = 0xFFFFFFFF;
    /// A triangle's corners from the top, so that an edge that two triangles share is the same line in both.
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
    const auto cores = static_cast<int>(std::thread::hardware_concurrency());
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
    _frame = frame;
    _background = Pack(background) | 0xFF000000;
    _bands.clear();
    _areas.clear();
    _splits.clear();
    long pixels = 0;
    const int threads = static_cast<int>(_workers.size()) + 1;
    for (const PixelRect& area : areas) {
        const int left = std::max(area.x, 0);
        const int top = std::max(area.y, 0);
        const int right = std::min(area.x + area.width, frame.width);
        const int bottom = std::min(area.y + area.height, frame.height);
        if (right <= left || bottom <= top) {
            continue;
        }
        pixels += static_cast<long>(right - left) * (bottom - top);
        _areas.push_back({left, top, right - left, bottom - top});
        // Many bands a thread even out what lies where, and a thread that the system holds back delays little.
        const int rows = std::max(16, (bottom - top + BandsAThread * threads - 1) / (BandsAThread * threads));
        _splits.push_back({_areas.back(), _bands.size(), rows});
        for (int y = top; y < bottom; y += rows) {
            _bands.push_back({{left, y, right - left, std::min(rows, bottom - y)}});
        }
    }
    if (_bands.empty()) {
        return;
    }
    Prepare(list, pages, frame);
    Sort();
    const std::function<void(int)> work = [this](int band) { DrawBand(_bands[static_cast<std::size_t>(band)]); };
    if (pixels < SmallWork || _workers.empty()) {
        for (std::size_t band = 0; band < _bands.size(); ++band) {
            work(static_cast<int>(band));
        }
    } else {
        RunOnAll(static_cast<int>(_bands.size()), work);
    }
}

void Blitter::Prepare(const DrawList& list, std::span<const PackedPicture* const> pages, const FrameView& frame) {
    _primitives.clear();
    // Only what meets the areas is set up.
    PixelRect reach = _bands.front().area;
    for (const Band& band : _bands) {
        const int right = std::max(reach.x + reach.width, band.area.x + band.area.width);
        const int bottom = std::max(reach.y + reach.height, band.area.y + band.area.height);
        reach.x = std::min(reach.x, band.area.x);
        reach.y = std::min(reach.y, band.area.y);
        reach.width = right - reach.x;
        reach.height = bottom - reach.y;
    }
    const auto& vertices = list.Vertices();
    const auto& indices = list.Indices();
    for (std::size_t b = 0; b < list.Batches().size(); ++b) {
        const DrawList::Batch& batch = list.Batches()[b];
        const PackedPicture* page = b < pages.size() ? pages[b] : nullptr;
        if ((batch.paint.texture != nullptr && page == nullptr) ||
            (batch.clip && (batch.clip->width <= 0 || batch.clip->height <= 0))) {
            continue;
        }
        PixelRect clip = batch.clip.value_or(PixelRect{0, 0, frame.width, frame.height});
        const int clipLeft = std::max({clip.x, 0, reach.x});
        const int clipTop = std::max({clip.y, 0, reach.y});
        const int clipRight = std::min({clip.x + clip.width, frame.width, reach.x + reach.width});
        const int clipBottom = std::min({clip.y + clip.height, frame.height, reach.y + reach.height});
        if (clipRight <= clipLeft || clipBottom <= clipTop) {
            continue;
        }
        const DrawList::ScreenVertex* first = vertices.data() + batch.firstVertex;
        const int* index = indices.data() + batch.firstIndex;
        const double width = page != nullptr ? page->width : 1;
        const double height = page != nullptr ? page->height : 1;

        const auto bounded = [&](Primitive& primitive, double left, double top, double right, double bottom) {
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

        for (int i = 0; i + 2 < batch.indexCount; i += 3) {
            const std::array<const DrawList::ScreenVertex*, 3> corner{&first[index[i]], &first[index[i + 1]],
                                                                      &first[index[i + 2]]};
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
                if (next[0] == corner[0] && next[1] == corner[2] && (bOnA || bOnC) && a.position.x != c.position.x &&
                    a.position.y != c.position.y && a.color == b.color && a.color == c.color && a.color == d.color) {
                    i += 3;
                    Primitive primitive = base();
                    const double left = std::min(a.position.x, c.position.x);
                    const double right = std::max(a.position.x, c.position.x);
                    const double top = std::min(a.position.y, c.position.y);
                    const double bottom = std::max(a.position.y, c.position.y);
                    if (!bounded(primitive, left, top, right, bottom)) {
                        continue;
                    }
                    primitive.isRect = true;
                    primitive.tint = Pack(a.color);
                    primitive.blended = primitive.blended || a.color.a < 255;
                    const double du = (c.uv.x - a.uv.x) / (c.position.x - a.position.x) * width;
                    const double dv = (c.uv.y - a.uv.y) / (c.position.y - a.position.y) * height;
                    primitive.planes[0] = {a.uv.x * width - 0.5 - a.position.x * du, du, 0};
                    primitive.planes[1] = {a.uv.y * height - 0.5 - a.position.y * dv, 0, dv};
                    _primitives.push_back(primitive);
                    continue;
                }
            }

            Primitive primitive = base();
            const double left = std::min({corner[0]->position.x, corner[1]->position.x, corner[2]->position.x});
            const double right = std::max({corner[0]->position.x, corner[1]->position.x, corner[2]->position.x});
            const double top = std::min({corner[0]->position.y, corner[1]->position.y, corner[2]->position.y});
            const double bottom = std::max({corner[0]->position.y, corner[1]->position.y, corner[2]->position.y});
            if (!bounded(primitive, left, top, right, bottom)) {
                continue;
            }
            std::array<const DrawList::ScreenVertex*, 3> sorted = corner;
            std::ranges::sort(sorted, [](const auto* one, const auto* other) {
                return std::pair(one->position.y, one->position.x) < std::pair(other->position.y, other->position.x);
            });
            for (std::size_t k = 0; k < 3; ++k) {
                primitive.xs[k] = sorted[k]->position.x;
                primitive.ys[k] = sorted[k]->position.y;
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
                return Plane{a0 - dx * primitive.xs[0] - dy * primitive.ys[0], dx, dy};
            };
            primitive.planes[0] = plane([&](const auto& vertex) { return vertex.uv.x * width - 0.5; });
            primitive.planes[1] = plane([&](const auto& vertex) { return vertex.uv.y * height - 0.5; });
            primitive.varying = !(corner[0]->color == corner[1]->color && corner[0]->color == corner[2]->color);
            primitive.tint = Pack(corner[0]->color);
            primitive.blended =
                primitive.blended || corner[0]->color.a < 255 || corner[1]->color.a < 255 || corner[2]->color.a < 255;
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

void Blitter::DrawBand(const Band& band) const {
    const PixelRect& area = band.area;
    const int right = area.x + area.width;
    const int bottom = area.y + area.height;
    for (int y = area.y; y < bottom; ++y) {
        std::fill_n(_frame.pixels + static_cast<std::ptrdiff_t>(y) * _frame.stride + area.x, area.width, _background);
    }
    for (std::size_t index = band.first; index < band.end; ++index) {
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
            SpanStart start;
            start.u = ToFixed(primitive.planes[0].At(x0 + 0.5, 0));
            start.du = ToFixed(primitive.planes[0].dx);
            // Eight bits of fraction are all that filtering takes; rounding to them lets a picture drawn at its own
            // size be copied.
            start.u = (start.u + 128) & ~255;
            if (std::abs(start.du - (1 << FractionBits)) <= 2) {
                start.du = 1 << FractionBits;
            }
            const bool exactAcross = textured && (start.u & 0xFF00) == 0 && (start.du & 0xFFFF) == 0;
            const long lastU = start.u + static_cast<long>(start.du) * (x1 - x0 - 1);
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
                start.v = (ToFixed(primitive.planes[1].At(0, y + 0.5)) + 128) & ~255;
                const bool exact = exactAcross && (start.v & 0xFF00) == 0;
                const int row = start.v >> FractionBits;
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
                const unsigned kind = Textured | (blended ? Blended : 0) | (tinted ? Tinted : 0) |
                                      (exact ? 0 : Filtered) | (inside ? Inside : 0) | (inside && !exact ? Upright : 0);
                int offset = 0;
                int count = x1 - x0;
                SpanStart trimmed = start;
                if (blended && inside && !TrimClear(*primitive.page, trimmed, offset, count)) {
                    continue;
                }
                Spans[kind](out + offset, count, primitive.page, trimmed, primitive.tint);
            }
            continue;
        }

        const unsigned kind = (textured ? Textured | Filtered : 0) | (blended ? Blended : 0) |
                              (primitive.varying ? Varying : 0) | (tinted ? Tinted : 0);
        const auto& xs = primitive.xs;
        const auto& ys = primitive.ys;
        const double longSlope = (xs[2] - xs[0]) / (ys[2] - ys[0]);
        const double upperSlope = ys[1] > ys[0] ? (xs[1] - xs[0]) / (ys[1] - ys[0]) : 0;
        const double lowerSlope = ys[2] > ys[1] ? (xs[2] - xs[1]) / (ys[2] - ys[1]) : 0;
        for (int y = y0; y < y1; ++y) {
            const double centre = y + 0.5;
            const double onLong = xs[0] + (centre - ys[0]) * longSlope;
            const double onShort =
                centre < ys[1] ? xs[0] + (centre - ys[0]) * upperSlope : xs[1] + (centre - ys[1]) * lowerSlope;
            const int left = std::max(CeilHalf(std::min(onLong, onShort)), x0);
            const int right = std::min(CeilHalf(std::max(onLong, onShort)), x1);
            if (left >= right) {
                continue;
            }
            const double x = left + 0.5;
            SpanStart start;
            if (textured) {
                start.u = ToFixed(primitive.planes[0].At(x, centre));
                start.du = ToFixed(primitive.planes[0].dx);
                start.v = ToFixed(primitive.planes[1].At(x, centre));
                start.dv = ToFixed(primitive.planes[1].dx);
            }
            if (primitive.varying) {
                for (std::size_t c = 0; c < 4; ++c) {
                    // A little over, so that rounding inside the triangle never goes below nothing.
                    start.colour[c] = ToFixed(primitive.planes[c + 2].At(x, centre)) + 64;
                    start.colourStep[c] = ToFixed(primitive.planes[c + 2].dx);
                }
            }
            const bool inside = textured && IsInside(*primitive.page, start, right - left, true);
            Spans[kind | (inside ? Inside : 0)](_frame.pixels + static_cast<std::ptrdiff_t>(y) * _frame.stride + left,
                                                right - left, primitive.page, start, primitive.tint);
        }
    }
}

} // namespace Mevo
