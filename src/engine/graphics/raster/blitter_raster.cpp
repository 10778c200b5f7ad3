// Rasterising: a band's primitives drawn in their order, rectangles row by row and triangles a block of rows and
// columns at a time, what is hidden under an opaque one left out.
#include "engine/graphics/raster/blitter_primitive.h"
#include "engine/graphics/raster/span_kernels.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace Mevo {
namespace {

using namespace Blitting;

/// How many rows, and columns of pixels, of a textured triangle are drawn together.
constexpr int RowsAtATime = 32;
constexpr int ColumnsOfTexels = 64;
/// A triangle whose rows each read no more than this many texels across is drawn whole rows at a time: the texels of
/// its rows are at hand for the next anyway, and cut into blocks of columns, each row of a small turned sprite would
/// cost a span for each block.
constexpr double MostTexelsAcrossWhole = 512;
/// A textured row is read afresh every so many columns, counted from the triangle's own first column, and stepped
/// from there: what a pixel reads depends on the triangle alone, and stepping strays no further than this.
constexpr int ColumnsAStep = 4 * ColumnsOfTexels;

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

/// Whether every texel that a filtered pixel reads lies within the page, for every pixel whose centre lies from
/// `left` to `right` and from `top` to `bottom`, counted from the primitive's corner, however its row is stepped: a
/// row's start, rounded to fixed point and stepped along, strays from the planes by far less than the margin kept.
bool BlockInside(const PackedPicture& page, const Plane& u, const Plane& v, double left, double right, double top,
                 double bottom) {
    constexpr double Margin = 1.0 / 64;
    const std::array<double, 4> us{u.At(left, top), u.At(right, top), u.At(left, bottom), u.At(right, bottom)};
    const std::array<double, 4> vs{v.At(left, top), v.At(right, top), v.At(left, bottom), v.At(right, bottom)};
    const auto [lowU, highU] = std::ranges::minmax(us);
    const auto [lowV, highV] = std::ranges::minmax(vs);
    return lowU >= Margin && lowV >= Margin && highU + Margin < page.width - 1 && highV + Margin < page.height - 1;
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
    if (!primitive.isRect || !primitive.Bounds().Contains(area)) {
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
    for (int y = area.y; y < area.Bottom(); ++y) {
        const int row = RectRow(primitive, y) >> FractionBits;
        if (!AllOpaque(*page, first, last, Clamp(row, 0, page->height - 1), Clamp(row + 1, 0, page->height - 1))) {
            return false;
        }
    }
    return true;
}

/// The most pixels of a band whose hiding primitives are kept, a number for each, and the most primitives told apart.
constexpr int MostHiddenPixels = 1 << 18;
constexpr std::size_t MostHidingPrimitives = 0xFFFF;

/// Of each pixel of a band, the last of its primitives, counted from one, that puts it down whatever was under it: what
/// the ones before draw there is hidden. Kept as bits, a word for each 64 pixels of a row and each primitive that
/// hides some of them, so that marking a run and finding what is seen of a row cost a few words, not a number a pixel.
struct Hiders {
    static constexpr int BlockShift = 6;

    /// The pixels of one block of a row that one primitive hides, and those that it or any after it hides.
    struct Mark {
        std::uint64_t pixels = 0;
        std::uint64_t fromHere = 0;
        /// The next mark of the same block, of a primitive after this one; -1 where there is none.
        std::int32_t next = -1;
        std::uint16_t by = 0;
    };

    PixelRect area;
    int blocksARow = 0;
    /// In the order they are made, which is the primitives' order.
    std::vector<Mark> marks;
    /// Of each block of each row, its first mark not yet passed by the primitives drawn, and its last; -1 where none.
    std::vector<std::int32_t> firsts;
    std::vector<std::int32_t> lasts;
    /// Of each row, the highest number that hides any of it.
    std::vector<std::uint16_t> highest;

    /// For the band's area, none hidden yet.
    void Start(const PixelRect& band) {
        area = band;
        blocksARow = ((band.width - 1) >> BlockShift) + 1;
        marks.clear();
        firsts.assign(static_cast<std::size_t>(blocksARow) * static_cast<std::size_t>(band.height), -1);
        lasts.resize(firsts.size());
        highest.assign(static_cast<std::size_t>(band.height), 0);
    }

    /// Pixels from `from` up to `to` of row `y` are put down by primitive `by`, which comes after every one marked
    /// before it.
    void Hide(int y, int from, int to, std::uint16_t by) {
        if (from >= to) {
            return;
        }
        const auto rowIndex = static_cast<std::size_t>(y - area.y);
        const int first = from - area.x;
        const int last = to - 1 - area.x;
        for (int block = first >> BlockShift; block <= last >> BlockShift; ++block) {
            const int low = std::max(first, block << BlockShift) & 63;
            const int high = std::min(last, (block << BlockShift) + 63) & 63;
            const std::size_t cell = rowIndex * static_cast<std::size_t>(blocksARow) + static_cast<std::size_t>(block);
            const std::int32_t tail = firsts[cell] < 0 ? -1 : lasts[cell];
            if (tail >= 0 && marks[static_cast<std::size_t>(tail)].by == by) {
                marks[static_cast<std::size_t>(tail)].pixels |= CellsOf(low, high);
                continue;
            }
            const auto made = static_cast<std::int32_t>(marks.size());
            marks.push_back({CellsOf(low, high), 0, -1, by});
            (tail < 0 ? firsts[cell] : marks[static_cast<std::size_t>(tail)].next) = made;
            lasts[cell] = made;
        }
        highest[rowIndex] = std::max(highest[rowIndex], by);
    }

    /// Once every primitive that hides is marked: what each mark and those after it hide.
    void Finish() {
        for (std::size_t index = marks.size(); index-- > 0;) {
            Mark& mark = marks[index];
            mark.fromHere = mark.pixels | (mark.next < 0 ? 0 : marks[static_cast<std::size_t>(mark.next)].fromHere);
        }
    }

    /// Calls `draw(from, to)` with each run of the pixels from `left` up to `right` of row `y` where primitive `number`
    /// is not hidden. Primitives ask in their order: a later one never asks with a lower number.
    template <class Draw>
    void EachSeen(int y, int left, int right, std::uint16_t number, const Draw& draw) {
        const auto rowIndex = static_cast<std::size_t>(y - area.y);
        if (highest[rowIndex] <= number) {
            draw(left, right);
            return;
        }
        std::int32_t* cells = firsts.data() + rowIndex * static_cast<std::size_t>(blocksARow);
        // Where the run of pixels seen that is under way began, if one is.
        int seen = -1;
        const int end = right - area.x;
        for (int x = left - area.x; x < end;) {
            const int block = x >> BlockShift;
            const int blockEnd = std::min(end, (block + 1) << BlockShift);
            std::int32_t& cell = cells[block];
            while (cell >= 0 && marks[static_cast<std::size_t>(cell)].by <= number) {
                cell = marks[static_cast<std::size_t>(cell)].next;
            }
            const std::uint64_t hidden = cell < 0 ? 0 : marks[static_cast<std::size_t>(cell)].fromHere;
            // The pixels of the block from x on that are seen, each counted from the block's start.
            const int base = block << BlockShift;
            const std::uint64_t wanted = CellsOf(x - base, blockEnd - 1 - base);
            std::uint64_t open = wanted & ~hidden;
            while (x < blockEnd) {
                const std::uint64_t ahead = ~std::uint64_t{0} << (x - base);
                if ((open >> (x - base) & 1) != 0) {
                    if (seen < 0) {
                        seen = x;
                    }
                    const std::uint64_t shut = ~open & wanted & ahead;
                    x = shut == 0 ? blockEnd : base + std::countr_zero(shut);
                } else {
                    if (seen >= 0) {
                        draw(seen + area.x, x + area.x);
                        seen = -1;
                    }
                    const std::uint64_t next = open & ahead;
                    x = next == 0 ? blockEnd : base + std::countr_zero(next);
                }
            }
        }
        if (seen >= 0) {
            draw(seen + area.x, right);
        }
    }
};

/// `count` pixels from `u` by `step` along a page's columns, walked from the low end: a mirrored walk is counted from
/// the other end, and its runs are turned back as they are handed on.
struct ColumnWalk {
    ColumnWalk(int from, int by, int pixels)
        : mirrored(by < 0),
          u(mirrored ? from + by * (pixels - 1) : from),
          step(mirrored ? -by : by),
          count(pixels),
          lastU(u + static_cast<long>(step) * (count - 1)) {}

    /// The first pixel whose point lies at or beyond the column.
    int PixelAt(int column) const {
        const long at = static_cast<long>(column) * static_cast<long>(One);
        if (at <= u) {
            return 0;
        }
        return step == 0 ? count : static_cast<int>(std::min<long>((at - u + step - 1) / step, count));
    }
    /// One past the last column a pixel may read.
    int Limit() const { return static_cast<int>(lastU >> FractionBits) + 2; }
    /// Hands the pixels from `first` up to `end` on, counted as the caller counts them.
    template <class Use>
    void Hand(const Use& use, int first, int end) const {
        mirrored ? use(count - end, count - first) : use(first, end);
    }

    bool mirrored;
    int u;
    int step;
    int count;
    long lastU;
};

/// Of `count` pixels from `u` by `step` along a page's columns, those whose point and the column after it are both
/// opaque in two rows of its opaque texels, as runs, row after row: the walk along the columns, the same for every
/// row, is set once, and where the columns fit in a word of bits, each row's are taken as one.
class OpaqueRuns {
public:
    OpaqueRuns(const PackedPicture& page, int u, int step, int count)
        : _page(page),
          _walk(u, step, count),
          _inside(_walk.u >= 0 && (_walk.lastU >> FractionBits) + 1 < page.width),
          _first(_walk.u >> FractionBits),
          _limit(_walk.Limit()),
          _wordsARow(page.WordsARow()),
          _fewColumns(_limit - _first <= 64),
          _firstWord(_first >> 6),
          _secondWord(((_limit - 1) >> 6) > _firstWord),
          _mask(_limit - _first >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << (_limit - _first)) - 1) {}

    /// Calls `use(first, end)` with each run of the pixels that read texel row `row` and the one after it.
    template <class Use>
    void Each(int row, const Use& use) const {
        if (!_inside) {
            return;
        }
        const std::uint64_t* top = _page.opaque.data() + row * _wordsARow;
        const std::uint64_t* bottom = top + _wordsARow;
        // `find(from, opaque)` is the first column from `from` on that is opaque in both rows, or not; `_limit` where
        // there is none.
        const auto runs = [&](const auto& find) {
            for (int column = find(_first, true); column < _limit;) {
                const int seeThrough = find(column, false);
                // A pixel whose point falls from `column` up to, not including, `seeThrough - 1` reads opaque texels
                // alone.
                const int first = _walk.PixelAt(column);
                const int end = _walk.PixelAt(seeThrough - 1);
                if (first < end) {
                    _walk.Hand(use, first, end);
                }
                column = find(seeThrough, true);
            }
        };
        if (!_fewColumns) {
            runs([&](int from, bool opaque) { return FindColumn(top, bottom, from, _limit, opaque, true); });
            return;
        }
        const std::uint64_t opaqueBits = Window(top) & Window(bottom) & _mask;
        runs([&](int from, bool opaque) {
            const int at = from - _first;
            if (at >= _limit - _first) {
                return _limit;
            }
            const std::uint64_t bits = (opaque ? opaqueBits : ~opaqueBits & _mask) & ~std::uint64_t{0} << at;
            return bits == 0 ? _limit : _first + std::countr_zero(bits);
        });
    }

private:
    /// A row's bits from the first column on.
    std::uint64_t Window(const std::uint64_t* bits) const {
        const std::uint64_t low = bits[_firstWord] >> (_first & 63);
        return _secondWord ? low | bits[_firstWord + 1] << (64 - (_first & 63)) : low;
    }

    const PackedPicture& _page;
    ColumnWalk _walk;
    /// Whether every column read lies within the page; where not, no pixel is counted opaque.
    bool _inside;
    int _first;
    int _limit;
    std::ptrdiff_t _wordsARow;
    /// Whether the columns from the first up to the limit fit in a word of bits: the word they begin in, whether they
    /// reach into the next, and the bits of such a word that are theirs.
    bool _fewColumns;
    int _firstWord;
    bool _secondWord;
    std::uint64_t _mask;
};

/// A run of clear columns shorter than this many pixels is drawn through rather than split at: each span drawn costs
/// more than a few pixels.
constexpr int ShortestClearPixels = 4;

/// The pixels of `count` from `u` by `step` along a page's columns that read a texel drawn in either of two rows, as
/// runs: `use(first, end)`. A pixel reads the column its point falls in and the next, so those that read neither drawn
/// are left out: blended, they would leave what is under them as it was.
template <class Use>
void EachDrawnRun(const PackedPicture& page, int row, int u, int step, int count, const Use& use) {
    const ColumnWalk walk(u, step, count);
    const std::uint64_t* top = page.drawn.data() + static_cast<std::ptrdiff_t>(row) * page.WordsARow();
    const std::uint64_t* bottom = top + page.WordsARow();
    const int limit = walk.Limit();
    const auto find = [&](int from, bool drawn) { return FindColumn(top, bottom, from, limit, drawn); };
    // The run under way, held until the next is seen to lie far enough from it.
    int first = 0;
    int end = -1;
    for (int column = find(walk.u >> FractionBits, true); column < limit;) {
        const int clear = find(column, false);
        const int from = walk.PixelAt(column - 1);
        const int to = walk.PixelAt(clear);
        if (from < to) {
            if (end >= 0 && from - end >= ShortestClearPixels) {
                walk.Hand(use, first, end);
                first = from;
            } else if (end < 0) {
                first = from;
            }
            end = to;
        }
        column = find(clear, true);
    }
    if (end >= 0) {
        walk.Hand(use, first, end);
    }
}

/// Whether what the primitive puts down may not depend on what was under it: a rectangle, opaque, or reading opaque
/// texels through a tint that keeps them so.
bool MayHide(const Blitter::Primitive& primitive) {
    return primitive.isRect && (!primitive.blended || (primitive.page != nullptr && primitive.tint >> 24 == 255 &&
                                                       KnowsOpaque(*primitive.page)));
}

/// Marks the pixels of `area` that the primitive, counted `number` in its band, puts down whatever was under them.
void Hide(const Blitter::Primitive& primitive, const PixelRect& area, std::uint16_t number, Hiders& hiders) {
    const PixelRect meet = primitive.Bounds().Intersection(area);
    if (meet.IsEmpty()) {
        return;
    }
    if (!primitive.blended) {
        for (int y = meet.y; y < meet.Bottom(); ++y) {
            hiders.Hide(y, meet.x, meet.Right(), number);
        }
        return;
    }
    const PackedPicture& page = *primitive.page;
    const SpanStart start = RectStart(primitive, meet.x);
    const OpaqueRuns runs(page, start.u, start.du, meet.width);
    for (int y = meet.y; y < meet.Bottom(); ++y) {
        // The two rows that a pixel mixes, or the one that it reads.
        const int row = RectRow(primitive, y) >> FractionBits;
        if (row < 0 || row + 1 >= page.height) {
            continue;
        }
        runs.Each(row, [&](int first, int end) { hiders.Hide(y, meet.x + first, meet.x + end, number); });
    }
}

/// The two rows of texels that a rectangle's row `y` mixes, within its page.
std::pair<int, int> RowsRead(const Blitter::Primitive& primitive, int y) {
    const int last = primitive.page->height - 1;
    const int row = RectRow(primitive, y) >> FractionBits;
    return {Clamp(row, 0, last), Clamp(row + 1, 0, last)};
}

/// Asks for the bits that tell which texels of the two rows from texel row `row`, clamped to the page, are drawn,
/// from column `first` on.
void PrefetchDrawnRows(const PackedPicture& page, int row, int first) {
    const int last = page.height - 1;
    for (const int texelRow : {Clamp(row, 0, last), Clamp(row + 1, 0, last)}) {
        __builtin_prefetch(page.drawn.data() + static_cast<std::ptrdiff_t>(texelRow) * page.WordsARow() + (first >> 6));
    }
}

/// Asks for the bits that tell which texels of a rectangle's row `y` are drawn, from column `first` on.
void PrefetchDrawn(const Blitter::Primitive& primitive, int y, int first) {
    PrefetchDrawnRows(*primitive.page, RectRow(primitive, y) >> FractionBits, first);
}

/// Rows of a primitive whose texels are asked for while the one before it is drawn.
constexpr int FirstRowsAsked = 2;
/// Beyond this many columns, a rectangle's first rows are not asked for ahead: the processor sees a long row coming.
constexpr int MostColumnsAsked = 64;

/// Asks for what the first rows of a primitive within `area` read, its texels and for a rectangle which of them are
/// drawn, without waiting for them: the primitives of a thin strip are many and short, and each would otherwise wait
/// for its first rows.
void PrefetchFirstRows(const Blitter::Primitive& primitive, const PixelRect& area) {
    if (primitive.page == nullptr) {
        return;
    }
    const PixelRect meet = primitive.Bounds().Intersection(area);
    if (meet.IsEmpty()) {
        return;
    }
    const PackedPicture& page = *primitive.page;
    const int rows = std::min(meet.height, FirstRowsAsked);
    if (!primitive.isRect) {
        PrefetchBox(page, primitive.planes[0], primitive.planes[1], meet.x - primitive.xs[0],
                    std::min(meet.Right(), meet.x + MostColumnsAsked) - primitive.xs[0], meet.y - primitive.ys[0],
                    meet.y + rows - primitive.ys[0]);
        return;
    }
    const SpanStart start = RectStart(primitive, meet.x);
    const auto [first, last] = ColumnsRead(page, start.u, start.u + static_cast<long>(start.du) * (meet.width - 1));
    if (last - first <= MostColumnsAsked) {
        for (int y = meet.y; y < meet.y + rows; ++y) {
            const auto [top, bottom] = RowsRead(primitive, y);
            Prefetch(page, top, first, last);
            Prefetch(page, bottom, first, last);
        }
    }
    // The rows drawn before the row loop asks for its own bits ahead.
    if (primitive.blended && KnowsDrawn(page)) {
        for (int y = meet.y; y < std::min(meet.Bottom(), meet.y + 2 * RowsAhead); ++y) {
            PrefetchDrawn(primitive, y, first);
        }
    }
}

} // namespace

void Blitter::DrawBand(const Band& band) const {
    const PixelRect& area = band.area;
    const int bottom = area.Bottom();
    std::uint32_t* const pixels = _frame.pixels + band.offset;
    const std::array<SpanFunction, SpanKinds>& spans = _kernels != nullptr ? _kernels->spans : Spans;
    const std::array<UprightRowsFunction, 4>& uprightRows = _kernels != nullptr ? _kernels->uprightRows : UprightRows;
    // What lies under a primitive that covers the whole band is hidden by it, and is not drawn.
    std::size_t first = band.first;
    bool covered = false;
    for (std::size_t index = band.end; index > band.first && !covered; --index) {
        covered = Covers(_primitives[_sorted[index - 1]], area);
        first = index - 1;
    }
    if (!covered) {
        first = band.first;
    }
    // What a primitive puts down whatever was under it hides what the triangles before it draw there, which is left
    // out: a triangle's pixels cost the most, and finding what hides a rectangle's row would cost it more than it
    // saves.
    thread_local Hiders hiders;
    bool hiding = false;
    std::size_t firstTriangle = first;
    while (firstTriangle < band.end && _primitives[_sorted[firstTriangle]].isRect) {
        ++firstTriangle;
    }
    if (firstTriangle + 1 < band.end && band.end - first <= MostHidingPrimitives &&
        static_cast<long>(area.width) * area.height <= MostHiddenPixels) {
        for (std::size_t index = firstTriangle + 1; index < band.end; ++index) {
            const Primitive& primitive = _primitives[_sorted[index]];
            if (!MayHide(primitive)) {
                continue;
            }
            if (!hiding) {
                hiding = true;
                hiders.Start(area);
            }
            Hide(primitive, area, static_cast<std::uint16_t>(index - first + 1), hiders);
        }
        if (hiding) {
            hiders.Finish();
        }
    }
    if (!covered) {
        for (int y = area.y; y < bottom; ++y) {
            std::fill_n(pixels + static_cast<std::ptrdiff_t>(y) * _frame.stride + area.x, area.width, _background);
        }
    }
    // A triangle's rows of a block, made once for them all: each sets every row of its block before it reads one.
    thread_local std::array<Run, RowsAtATime> runs;
    for (std::size_t index = first; index < band.end; ++index) {
        const Primitive& primitive = _primitives[_sorted[index]];
        const auto number = static_cast<std::uint16_t>(index - first + 1);
        if (index + 1 < band.end) {
            PrefetchFirstRows(_primitives[_sorted[index + 1]], area);
        }
        const PixelRect meet = primitive.Bounds().Intersection(area);
        if (meet.IsEmpty()) {
            continue;
        }
        const int x0 = meet.x;
        const int x1 = meet.Right();
        const int y0 = meet.y;
        const int y1 = meet.Bottom();
        const bool textured = primitive.page != nullptr;
        const bool tinted = primitive.tint != 0xFFFFFFFF;
        const bool blended = primitive.blended;

        if (primitive.isRect) {
            SpanStart start = RectStart(primitive, x0);
            const bool exactAcross = textured && (start.u & 0xFF00) == 0 && (start.du & 0xFFFF) == 0;
            const long lastU = start.u + static_cast<long>(start.du) * (x1 - x0 - 1);
            // A blended row that reads only clear texels leaves every pixel as it is: such rows, which the clear
            // margins of sprites make many of, are not read.
            const bool skipsClear = textured && blended && KnowsDrawn(*primitive.page);
            const auto [firstRead, lastRead] =
                textured ? ColumnsRead(*primitive.page, start.u, lastU) : std::pair<int, int>{};
            const auto rowsDrawn = [&](int row) {
                const int last = primitive.page->height - 1;
                return AnyDrawn(*primitive.page, firstRead, lastRead, Clamp(row, 0, last), Clamp(row + 1, 0, last));
            };
            if (!textured) {
                for (int y = y0; y < y1; ++y) {
                    std::uint32_t* out = pixels + static_cast<std::ptrdiff_t>(y) * _frame.stride + x0;
                    if (!blended) {
                        std::fill_n(out, x1 - x0, primitive.tint | 0xFF000000);
                    } else {
                        spans[Blended](out, x1 - x0, nullptr, start, primitive.tint);
                    }
                }
                continue;
            }
            // Whether a row's texels lie within the page across, filtered or not, which is the same for every row:
            // of each row only where it reads down the page is asked, as `IsInside` asks it.
            const auto acrossInside = [&](int margin) {
                const int width = primitive.page->width;
                return start.u >= 0 && (start.u >> FractionBits) + margin < width && lastU >= 0 && lastU < (1L << 30) &&
                       (lastU >> FractionBits) + margin < width;
            };
            const bool filteredAcross = acrossInside(1);
            const bool exactAcrossInside = acrossInside(0);
            const bool upright = std::abs(start.du) <= MostUprightStep;
            const UprightRowsFunction uprightRowsOf = uprightRows[(blended ? 2 : 0) | (tinted ? 1 : 0)];
            // The rows that the upright kernel draws go to it a batch at a time, each told by where it reads down the
            // page, so that what is the same in every row is worked out once for the batch; the others are drawn as
            // they come.
            constexpr int RowsABatch = 64;
            std::array<int, RowsABatch> uprightRowsRead;
            for (int batch = y0; batch < y1; batch += RowsABatch) {
                const int rows = std::min(RowsABatch, y1 - batch);
                bool anyUpright = false;
                for (int y = batch; y < batch + rows; ++y) {
                    int& uprightRead = uprightRowsRead[static_cast<std::size_t>(y - batch)];
                    uprightRead = -1;
                    start.v = RectRow(primitive, y);
                    const bool exact = exactAcross && (start.v & 0xFF00) == 0;
                    const int row = start.v >> FractionBits;
                    const int margin = exact ? 0 : 1;
                    const bool inside = (exact ? exactAcrossInside : filteredAcross) && start.v >= 0 &&
                                        start.v < (1 << 30) && row + margin < primitive.page->height;
                    // The upright kernel's rows are left to it: one that reads only clear texels finds no run of
                    // drawn columns there, and leaves its pixels as they are.
                    if (inside && !exact && upright) {
                        uprightRead = start.v;
                        anyUpright = true;
                        continue;
                    }
                    if (skipsClear && !rowsDrawn(row)) {
                        continue;
                    }
                    std::uint32_t* out = pixels + static_cast<std::ptrdiff_t>(y) * _frame.stride + x0;
                    if (exact && !blended && !tinted && start.du == 1 << FractionBits && row >= 0 &&
                        row < primitive.page->height && start.u >= 0 &&
                        (lastU >> FractionBits) < primitive.page->width) {
                        std::memcpy(out,
                                    primitive.page->pixels.data() +
                                        static_cast<std::ptrdiff_t>(row) * primitive.page->width +
                                        (start.u >> FractionBits),
                                    static_cast<std::size_t>(x1 - x0) * sizeof(std::uint32_t));
                        continue;
                    }
                    const unsigned kind = Textured | (blended ? Blended : 0) | (tinted ? Tinted : 0) |
                                          (exact ? 0 : Filtered) | (inside ? Inside : 0);
                    if (skipsClear && inside && !exact) {
                        // Read from afar, a row crosses the clear texels between a sprite's parts, which are left out.
                        EachDrawnRun(*primitive.page, row, start.u, start.du, x1 - x0, [&](int from, int to) {
                            SpanStart part = start;
                            Skip(part, from, true, false);
                            spans[kind](out + from, to - from, primitive.page, part, primitive.tint);
                        });
                        continue;
                    }
                    spans[kind](out, x1 - x0, primitive.page, start, primitive.tint);
                }
                if (anyUpright) {
                    uprightRowsOf(pixels + static_cast<std::ptrdiff_t>(batch) * _frame.stride + x0, _frame.stride,
                                  x1 - x0, *primitive.page, start,
                                  std::span<const int>(uprightRowsRead.data(), static_cast<std::size_t>(rows)),
                                  primitive.tint);
                }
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
        // The planes in pairs of lanes: the texel's column and row, then the colours two at a time.
        std::array<Doubles2, 3> values;
        std::array<Doubles2, 3> across;
        std::array<Doubles2, 3> downs;
        for (std::size_t pair = 0; pair < 3; ++pair) {
            const Plane& one = primitive.planes[2 * pair];
            const Plane& other = primitive.planes[2 * pair + 1];
            values[pair] = Doubles2{one.value, other.value};
            across[pair] = Doubles2{one.dx, other.dx};
            downs[pair] = Doubles2{one.dy, other.dy};
        }
        // Where a row is read at pixel `x`, `down` pixels below the first corner: for every row, so inline. Each lane
        // is worked out as `Plane::At` and `ToFixed` work out one value, so to the bit.
        const auto startAt = [&](int x, double down) __attribute__((always_inline)) {
            SpanStart start = steps;
            const double middle = x + 0.5 - primitive.xs[0];
            const auto at = [&](std::size_t pair) {
                return ToFixed(values[pair] + middle * across[pair] + down * downs[pair]);
            };
            if (textured) {
                const Ints2 read = at(0);
                start.u = read[0];
                start.v = read[1];
            }
            if (primitive.varying) {
                // A little over, so that rounding inside the triangle never goes below nothing.
                const Ints2 first = at(1) + 64;
                const Ints2 last = at(2) + 64;
                start.colour = {first[0], first[1], last[0], last[1]};
            }
            return start;
        };
        // A wide textured triangle is drawn a few rows and columns at a time, so that the texels that one row reads
        // are still at hand for the next, as they are not when a row reads across a whole page.
        const bool wholeRows =
            !textured ||
            (std::abs(primitive.planes[0].dx) + std::abs(primitive.planes[1].dx)) * (x1 - x0) <= MostTexelsAcrossWhole;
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
            const int columns = wholeRows ? rightmost - leftmost : ColumnsOfTexels;
            // The texels of each block of pixels are asked for while the one before it is drawn, as many columns of
            // pixels at a time as a block of a wide triangle has.
            const auto prefetch = [&](int from, int to) {
                for (int at = from; textured && at < std::min(to, rightmost); at += ColumnsOfTexels) {
                    PrefetchBox(*primitive.page, primitive.planes[0], primitive.planes[1], at - primitive.xs[0],
                                std::min({rightmost, to, at + ColumnsOfTexels}) - primitive.xs[0], top - ys[0],
                                top + rows - ys[0]);
                }
            };
            prefetch(leftmost, leftmost + columns);
            // Where every texel that the block's pixels read lies within the page, no span of it need be tested.
            const bool allInside =
                textured && leftmost < rightmost &&
                BlockInside(*primitive.page, primitive.planes[0], primitive.planes[1], leftmost + 0.5 - primitive.xs[0],
                            rightmost - 0.5 - primitive.xs[0], runs[0].centre - ys[0], runs[rows - 1].centre - ys[0]);
            for (int from = leftmost; from < rightmost; from += columns) {
                const int to = std::min(rightmost, from + columns);
                prefetch(to, to + columns);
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
                        const auto draw = [&](int from, int to) __attribute__((always_inline)) {
                            SpanStart start = run.start;
                            if (from != run.at) {
                                Skip(start, static_cast<long>(from) - run.at, textured, primitive.varying);
                            }
                            const unsigned inside =
                                allInside || (textured && IsInside(*primitive.page, start, to - from, true)) ? Inside
                                                                                                             : 0;
                            spans[kind | inside](pixels + static_cast<std::ptrdiff_t>(top + row) * _frame.stride + from,
                                                 to - from, primitive.page, start, primitive.tint);
                        };
                        if (hiding) {
                            hiders.EachSeen(top + row, left, end, number, draw);
                        } else {
                            draw(left, end);
                        }
                        left = end;
                    }
                }
            }
        }
    }
}

} // namespace Mevo
