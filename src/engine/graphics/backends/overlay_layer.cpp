#include "engine/graphics/backends/overlay_layer.h"

#include "engine/graphics/list/damage_tracker.h"
#include "engine/graphics/pictures/texture.h"
#include "engine/graphics/raster/span_recording.h"
#include "engine/threads/worker_pool.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <future>
#include <limits>
#include <memory>
#include <numeric>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace Mevo {
namespace {

/// The mixed pixels are drawn in squares of this many pixels a side, so that they make few areas. Each square is drawn
/// anew in every frame, the world and all that lies over it, so the smaller they are, the fewer pixels and rows that
/// only hide the world or leave it are drawn with them: at 8 a pan frame draws a third fewer than at 16, at 4 no fewer
/// rows than at 8 in twice as many areas.
constexpr int TileSize = 8;
/// What is drawn over the world is first gathered into no more areas than this.
constexpr std::size_t MostReach = 32;
constexpr std::uint32_t Colour = 0xFFFFFF;
/// What changed over the world is drawn anew in every frame rather than the layer made again while it covers no more
/// than this share of the frame, in no more than so many areas.
constexpr long long ChangedShare = 16;
constexpr std::size_t MostChanged = 8;
/// Where the frame may hold other pixels than the layer is kept in no more areas than this, and past it as the whole
/// frame.
constexpr std::size_t MostStale = 4 * MostChanged;
/// A row of mixed pixels over which more than this many sources mix into some pixel is drawn anew instead: each
/// costs the row as much again.
constexpr int MostMixedIn = 8;
/// Rows of mixed pixels are shared out among the threads to be listed in runs of at least this many pixels.
constexpr std::size_t RowsSharePixels = 16'384;
/// How many rows ahead of the one it puts together Compose asks for what is mixed into a row's pixels again.
constexpr std::size_t SourcesRowsAhead = 2;
/// Pixels of a line of the caches.
constexpr std::size_t PixelsALine = 16;
/// The rows that a thread copies at a time.
constexpr int CopyBandRows = 32;
/// How many rows ahead of the one it puts together Compose asks for the world's pixels it copies and the frame's lines
/// it copies them into, where it does so alone: their runs are short and lie a row of each picture apart, which the
/// processor does not foresee.
constexpr int WorldRowsAhead = 3;

/// Whether a pixel drawn over black and over white depends on what it is drawn over: what comes out the same both
/// ways hides it, and what comes out black over black and white over white leaves every colour as it was, since only
/// a way of drawing that mixes in nothing of its own leaves both black and white as they were, in each colour.
bool IsMixed(std::uint32_t overBlack, std::uint32_t overWhite) {
    return ((overBlack ^ overWhite) & Colour) != 0 && !((overBlack & Colour) == 0 && (overWhite & Colour) == Colour);
}

/// Plain stores: the display reads the frame's lines soon after, and many runs are shorter than a line of the caches.
void Copy(std::uint32_t* to, const std::uint32_t* from, int count) {
    std::memcpy(to, from, static_cast<std::size_t>(count) * sizeof(std::uint32_t));
}

/// A frame of more pixels than this is larger than the caches can hold beside the world's picture: its lines would be
/// read in only to be overwritten whole, and pushed out again before the display reads them.
constexpr long long StreamedFrame = 4'000'000;
/// Shorter runs are stored plainly, as a line written in part through the caches costs less than one sent round them.
constexpr int StreamedRun = 256;

/// Long runs go round the caches. The stores are ordered with the rest once `StreamsDone` has run on the same thread.
void Stream(std::uint32_t* to, const std::uint32_t* from, int count) {
#ifdef __SSE2__
    if (count >= StreamedRun) {
        constexpr int Lane = sizeof(__m128i) / sizeof(std::uint32_t);
        const std::uintptr_t past = reinterpret_cast<std::uintptr_t>(to) % sizeof(__m128i);
        const int head = past == 0 ? 0 : static_cast<int>((sizeof(__m128i) - past) / sizeof(std::uint32_t));
        Copy(to, from, head);
        int at = head;
        for (; at + Lane <= count; at += Lane) {
            _mm_stream_si128(reinterpret_cast<__m128i*>(to + at),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + at)));
        }
        Copy(to + at, from + at, count - at);
        return;
    }
#endif
    Copy(to, from, count);
}

void StreamsDone() {
#ifdef __SSE2__
    _mm_sfence();
#endif
}

/// Into `joined`, the areas in the same columns that lie one right under another, as one each.
void JoinColumns(std::vector<PixelRect>& areas, std::vector<PixelRect>& joined) {
    std::ranges::sort(areas, [](const PixelRect& a, const PixelRect& b) {
        return a.x != b.x ? a.x < b.x : a.width != b.width ? a.width < b.width : a.y < b.y;
    });
    joined.clear();
    for (const PixelRect& area : areas) {
        if (!joined.empty() && joined.back().x == area.x && joined.back().width == area.width &&
            joined.back().Bottom() == area.y) {
            joined.back().height += area.height;
        } else {
            joined.push_back(area);
        }
    }
}

} // namespace

bool ReadsWritten(const DrawList& list, const DrawList::Item& item, std::size_t since) {
    const DrawList::Batch& batch = list.Batches()[static_cast<std::size_t>(item.batch)];
    const std::vector<PixelRect>& writes = batch.paint.texture->Writes();
    if (since >= writes.size()) {
        return false;
    }
    Vec2 low(std::numeric_limits<float>::max());
    Vec2 high(std::numeric_limits<float>::lowest());
    for (int corner = item.firstIndex; corner < item.firstIndex + item.indexCount; ++corner) {
        const int vertex = batch.firstVertex + list.Indices()[static_cast<std::size_t>(corner)];
        const Vec2 uv = list.Vertices()[static_cast<std::size_t>(vertex)].uv;
        low = glm::min(low, uv);
        high = glm::max(high, uv);
    }
    const Bitmap& pixels = batch.paint.texture->Pixels();
    const Vec2 scale(pixels.Width(), pixels.Height());
    const Vec2i from = Vec2i(glm::floor(low * scale)) - 1;
    const Vec2i to = Vec2i(glm::ceil(high * scale)) + 1;
    const PixelRect read{from.x, from.y, to.x - from.x, to.y - from.y};
    return std::any_of(writes.begin() + static_cast<std::ptrdiff_t>(since), writes.end(),
                       [&](const PixelRect& write) { return read.Overlaps(write); });
}

void DescribeDrawn(const Blitter::Part& part, std::vector<DrawnItem>& items, std::vector<std::size_t>& writes) {
    items.clear();
    writes.clear();
    const auto& batches = part.list->Batches();
    const std::size_t end = part.firstBatch + part.batchCount;
    for (const DrawList::Item& item : part.list->Items()) {
        const auto batch = static_cast<std::size_t>(item.batch);
        if (batch < part.firstBatch || batch >= end) {
            continue;
        }
        items.push_back({item.hash, item.offset, item.bounds, batches[batch].clip, batches[batch].paint,
                         part.pages[batch - part.firstBatch], batch - part.firstBatch});
    }
    for (std::size_t batch = part.firstBatch; batch < end; ++batch) {
        const Texture* texture = batches[batch].paint.texture;
        writes.push_back(texture != nullptr && texture->Path(false).empty() ? texture->Writes().size() : 0);
    }
}

bool OverlayLayer::FindChanged(const Blitter::Part& part, Vec2i size) {
    if (_nextItems.size() != _items.size() || _nextWrites.size() != _writes.size()) {
        return false;
    }
    const PixelRect screen{0, 0, size.x, size.y};
    const long long most = screen.Area() / ChangedShare;
    long long pixels = 0;
    const std::span<const DrawList::Item> listed = part.list->ItemsOfBatches(part.firstBatch, part.batchCount);
    for (std::size_t index = 0; index < _items.size(); ++index) {
        // An item drawn from a picture in memory that was written to since where it reads differs as much as one that
        // moved: a page of glyphs is written to wherever new text is put, and most of its items read none of that.
        const std::size_t batch = _items[index].batch;
        if (_nextItems[index] == _items[index] && (batch >= _writes.size() || _nextWrites[batch] == _writes[batch] ||
                                                   !ReadsWritten(*part.list, listed[index], _writes[batch]))) {
            continue;
        }
        for (const Item* item : {&_items[index], &_nextItems[index]}) {
            const PixelRect bounds =
                (item->clip ? item->bounds.Intersection(*item->clip) : item->bounds).Intersection(screen);
            if (!bounds.IsEmpty()) {
                _changed.push_back(bounds);
                pixels += bounds.Area();
            }
        }
        if (pixels > most) {
            _changed.clear();
            return false;
        }
    }
    _changed = MergeAreas(std::move(_changed), screen, MostChanged);
    return true;
}

bool OverlayLayer::Take(Blitter& blitter, const Blitter::Part& part, const FrameView& frame) {
    const Vec2i size(frame.width, frame.height);
    DescribeDrawn(part, _nextItems, _nextWrites);
    _changed.clear();
    // Every other pixel comes out as the layer has it, for the same items cover it in the same order.
    if (_holds && size == _size && ((_nextItems == _items && _nextWrites == _writes) || FindChanged(part, size))) {
        std::swap(_lastItems, _nextItems);
        std::swap(_lastWrites, _nextWrites);
        return true;
    }
    // Made again only once it has stayed as it is for a frame: what is drawn over the world anew in every frame
    // costs less than making the layer in every frame.
    const bool steady = _nextItems == _lastItems && _nextWrites == _lastWrites;
    std::swap(_lastItems, _nextItems);
    std::swap(_lastWrites, _nextWrites);
    _holds = false;
    if (!steady) {
        return false;
    }
    Make(blitter, part, frame);
    _items = _lastItems;
    _writes = _lastWrites;
    _holds = true;
    return true;
}

void OverlayLayer::Make(Blitter& blitter, const Blitter::Part& part, const FrameView& frame) {
    _size = {frame.width, frame.height};
    const PixelRect screen{0, 0, frame.width, frame.height};
    std::vector<PixelRect> bounds;
    bounds.reserve(_lastItems.size());
    for (const Item& item : _lastItems) {
        bounds.push_back(item.clip ? item.bounds.Intersection(*item.clip) : item.bounds);
    }
    const std::vector<PixelRect> reach = MergeAreas(std::move(bounds), screen, MostReach);

    // Drawn over black and then over white into the frame itself, which is then put together whole. Of each area, the
    // squares that hold a pixel that neither hides the world nor leaves it as it is are mixed; the rest of it is kept
    // where it hides the world.
    struct Found {
        std::vector<PixelRect> mixed;
        /// Of each row, from the top: where the layer is kept, and from where in `kept`.
        std::vector<std::pair<int, Segment>> segments;
        std::vector<std::uint32_t> kept;
    };
    std::vector<std::vector<std::uint32_t>> overBlack(reach.size());
    const auto row = [&frame](int y) { return frame.pixels + static_cast<std::ptrdiff_t>(y) * frame.stride; };
    WorkerPool& workers = WorkerPool::Shared();
    blitter.Draw(std::span(&part, 1), {0, 0, 0, 255}, frame, reach);
    workers.ForEach(static_cast<int>(reach.size()), [&](int index) {
        const PixelRect& area = reach[static_cast<std::size_t>(index)];
        std::vector<std::uint32_t>& black = overBlack[static_cast<std::size_t>(index)];
        black.resize(static_cast<std::size_t>(area.Area()));
        for (int y = 0; y < area.height; ++y) {
            std::memcpy(black.data() + static_cast<std::ptrdiff_t>(y) * area.width, row(area.y + y) + area.x,
                        static_cast<std::size_t>(area.width) * sizeof(std::uint32_t));
        }
    });
    blitter.Draw(std::span(&part, 1), {255, 255, 255, 255}, frame, reach);
    // Each row of squares of each area is looked at on its own, so that a large area does not hold up the rest.
    std::vector<std::pair<std::size_t, int>> squareRows;
    for (std::size_t index = 0; index < reach.size(); ++index) {
        for (int top = reach[index].y; top < reach[index].Bottom(); top += TileSize) {
            squareRows.emplace_back(index, top);
        }
    }
    std::vector<Found> found(squareRows.size());
    workers.ForEach(static_cast<int>(squareRows.size()), [&](int job) {
        const auto [index, top] = squareRows[static_cast<std::size_t>(job)];
        const PixelRect& area = reach[index];
        Found& into = found[static_cast<std::size_t>(job)];
        const std::uint32_t* const blackPixels = overBlack[index].data();
        const auto blackAt = [&](int x, int y) {
            return blackPixels + static_cast<std::size_t>(y - area.y) * static_cast<std::size_t>(area.width) +
                   static_cast<std::size_t>(x - area.x);
        };
        const auto black = [&](int x, int y) { return *blackAt(x, y); };
        const auto white = [&](int x, int y) { return row(y)[x]; };
        std::vector<std::pair<int, int>> across;
        const int bottom = std::min(top + TileSize, area.Bottom());
        int runFrom = -1;
        for (int left = area.x; left < area.Right(); left += TileSize) {
            const int right = std::min(left + TileSize, area.Right());
            bool differs = false;
            for (int y = top; y < bottom && !differs; ++y) {
                for (int x = left; x < right; ++x) {
                    differs = differs || IsMixed(black(x, y), white(x, y));
                }
            }
            if (differs && runFrom < 0) {
                runFrom = left;
            }
            if (runFrom >= 0 && (!differs || right == area.Right())) {
                const int runTo = differs ? right : left;
                into.mixed.push_back({runFrom, top, runTo - runFrom, bottom - top});
                across.emplace_back(runFrom, runTo);
                runFrom = -1;
            }
        }
        // Outside the mixed squares a pixel either hides the world, and is kept, or leaves it as it is.
        for (int y = top; y < bottom; ++y) {
            const auto keep = [&](int from, int to) {
                while (from < to) {
                    const bool hides = ((black(from, y) ^ white(from, y)) & Colour) == 0;
                    int end = from + 1;
                    while (end < to && (((black(end, y) ^ white(end, y)) & Colour) == 0) == hides) {
                        ++end;
                    }
                    if (hides) {
                        into.segments.emplace_back(y, Segment{from, end, static_cast<int>(into.kept.size())});
                        into.kept.insert(into.kept.end(), blackAt(from, y), blackAt(end, y));
                    }
                    from = end;
                }
            };
            int x = area.x;
            for (const auto& [left, right] : across) {
                keep(x, left);
                x = right;
            }
            keep(x, area.Right());
        }
    });

    // Each row: the layer's pixels where it is kept, and the world where neither they nor a mixed area lie. What lies
    // in each row, kept or mixed, is gathered row by row, counted first.
    constexpr int MixedRun = -2;
    std::vector<std::size_t> inRow(static_cast<std::size_t>(frame.height) + 1, 0);
    for (const Found& band : found) {
        for (const PixelRect& run : band.mixed) {
            for (int y = run.y; y < run.Bottom(); ++y) {
                ++inRow[static_cast<std::size_t>(y) + 1];
            }
        }
        for (const auto& [y, segment] : band.segments) {
            ++inRow[static_cast<std::size_t>(y) + 1];
        }
    }
    std::partial_sum(inRow.begin(), inRow.end(), inRow.begin());
    std::vector<Segment> taken(inRow.back());
    std::vector<std::size_t> next(inRow.begin(), inRow.end() - 1);
    std::vector<PixelRect> mixed;
    std::vector<std::size_t> bases(found.size() + 1, 0);
    for (std::size_t index = 0; index < found.size(); ++index) {
        const Found& band = found[index];
        bases[index + 1] = bases[index] + band.kept.size();
        for (const PixelRect& run : band.mixed) {
            for (int y = run.y; y < run.Bottom(); ++y) {
                taken[next[static_cast<std::size_t>(y)]++] = {run.x, run.Right(), MixedRun};
            }
        }
        mixed.insert(mixed.end(), band.mixed.begin(), band.mixed.end());
        for (auto [y, segment] : band.segments) {
            segment.from += static_cast<int>(bases[index]);
            taken[next[static_cast<std::size_t>(y)]++] = segment;
        }
    }
    // The kept pixels are copied on every thread, into memory that is not written first: a large window keeps
    // megabytes of them, and the first touch of each page of new memory costs more than the copy.
    if (bases.back() > _keptRoom) {
        _kept.reset(new std::uint32_t[bases.back()]);
        _keptRoom = bases.back();
    }
    workers.ForEach(static_cast<int>(found.size()), [&](int index) {
        const std::vector<std::uint32_t>& kept = found[static_cast<std::size_t>(index)].kept;
        std::ranges::copy(kept, _kept.get() + bases[static_cast<std::size_t>(index)]);
    });
    // Mixed runs in the same columns of rows of squares one under another make one.
    JoinColumns(mixed, _mixed);
    ListRemixed(blitter, part, frame, reach, overBlack);
    overBlack = {};
    _segments.clear();
    _rows.assign(static_cast<std::size_t>(frame.height) + 1, 0);
    for (int y = 0; y < frame.height; ++y) {
        _rows[static_cast<std::size_t>(y)] = _segments.size();
        const auto spans =
            std::span(taken).subspan(inRow[static_cast<std::size_t>(y)],
                                     inRow[static_cast<std::size_t>(y) + 1] - inRow[static_cast<std::size_t>(y)]);
        std::ranges::sort(spans, {}, &Segment::left);
        // The world is copied under what the layer mixes over it again, which it then does in place.
        const auto remixed = std::span(_remixed).subspan(_remixedRows[static_cast<std::size_t>(y)],
                                                         _remixedRows[static_cast<std::size_t>(y) + 1] -
                                                             _remixedRows[static_cast<std::size_t>(y)]);
        int x = 0;
        for (const Segment& span : spans) {
            if (span.from == MixedRun && std::ranges::any_of(remixed, [&](const Remixed& row) {
                    return row.left == span.left && row.right == span.right;
                })) {
                continue;
            }
            if (span.left > x) {
                _segments.push_back({x, span.left, -1});
            }
            x = std::max(x, span.right);
        }
        if (x < frame.width) {
            _segments.push_back({x, frame.width, -1});
        }
        for (const Segment& span : spans) {
            if (span.from >= 0) {
                _segments.push_back(span);
            }
        }
    }
    _rows.back() = _segments.size();
    // Drawn over white last, the frame holds what hides the world as it is kept.
    _inFrame = frame.pixels;
    _stale.clear();
}

void OverlayLayer::ListRemixed(Blitter& blitter, const Blitter::Part& part, const FrameView& frame,
                               std::span<const PixelRect> reach,
                               const std::vector<std::vector<std::uint32_t>>& overBlack) {
    _remixed.clear();
    _mixedIn.clear();
    // Each row of each mixed area, with what it came out over black and over white, read before the areas are drawn
    // into again.
    struct Row {
        int y = 0;
        int left = 0;
        int right = 0;
        std::size_t at = 0;
        /// What it came out over black.
        const std::uint32_t* black = nullptr;
    };
    std::vector<Row> rows;
    // The rows left to be drawn anew.
    std::vector<PixelRect> drawn;
    std::size_t pixelCount = 0;
    for (const PixelRect& area : _mixed) {
        for (int y = area.y; y < area.Bottom(); ++y) {
            const auto found = std::ranges::find_if(reach, [&](const PixelRect& each) {
                return each.x <= area.x && area.Right() <= each.Right() && each.y <= y && y < each.Bottom();
            });
            if (found == reach.end()) {
                drawn.push_back({area.x, y, area.width, 1});
                continue;
            }
            const std::vector<std::uint32_t>& black = overBlack[static_cast<std::size_t>(found - reach.begin())];
            rows.push_back({y, area.x, area.Right(), pixelCount,
                            black.data() + static_cast<std::size_t>(y - found->y) * found->width +
                                static_cast<std::size_t>(area.x - found->x)});
            pixelCount += static_cast<std::size_t>(area.width);
        }
    }
    // Copied on every thread.
    WorkerPool& workers = WorkerPool::Shared();
    std::vector<std::uint32_t> blacks(pixelCount);
    std::vector<std::uint32_t> whites(pixelCount);
    const int copies =
        static_cast<int>(std::min<std::size_t>(rows.size(), static_cast<std::size_t>(workers.Threads()) * 4));
    workers.ForEach(copies, [&](int job) {
        const std::size_t first = rows.size() * static_cast<std::size_t>(job) / static_cast<std::size_t>(copies);
        const std::size_t last = rows.size() * static_cast<std::size_t>(job + 1) / static_cast<std::size_t>(copies);
        for (std::size_t index = first; index < last; ++index) {
            const Row& row = rows[index];
            const auto count = static_cast<std::size_t>(row.right - row.left);
            std::memcpy(blacks.data() + row.at, row.black, count * sizeof(std::uint32_t));
            std::memcpy(whites.data() + row.at,
                        frame.pixels + static_cast<std::ptrdiff_t>(row.y) * frame.stride + row.left,
                        count * sizeof(std::uint32_t));
        }
    });
    std::ranges::sort(rows, [](const Row& a, const Row& b) { return a.y != b.y ? a.y < b.y : a.left < b.left; });
    const std::vector<MixedIn> listed = ListMixedIn(blitter, std::span(&part, 1), frame, _mixed);

    // Of each pixel, what makes it again over whatever lies under it: nothing where it leaves the world as it is, its
    // own colour where it hides it, else what the items mix into it, which must come out over black and over white
    // as the items drawn did. Rows one after another are shared out among the threads, each listing into its own, and
    // then put one after another in the same order.
    struct Pixel {
        std::size_t first = 0;
        std::size_t end = 0;
        /// Hides the world.
        bool hides = false;
    };
    struct Listed {
        std::vector<Remixed> remixed;
        std::vector<std::uint32_t> mixedIn;
        std::vector<PixelRect> drawn;
    };
    const auto listRows = [&](std::span<const Row> those, Listed& into) {
        std::vector<Pixel> pixels;
        auto next = listed.end();
        for (const Row& row : those) {
            const int width = row.right - row.left;
            pixels.assign(static_cast<std::size_t>(width), {});
            bool known = true;
            std::size_t depth = 0;
            const std::size_t start = static_cast<std::size_t>(row.y) * static_cast<std::size_t>(frame.stride) +
                                      static_cast<std::size_t>(row.left);
            if (next == listed.end() || next->pixel != start) {
                next = std::ranges::lower_bound(listed, start, {}, &MixedIn::pixel);
            }
            for (int i = 0; i < width && known; ++i) {
                const std::size_t pixel = start + static_cast<std::size_t>(i);
                Pixel& each = pixels[static_cast<std::size_t>(i)];
                each.first = static_cast<std::size_t>(next - listed.begin());
                while (next != listed.end() && next->pixel == pixel) {
                    known = known && next->known;
                    ++next;
                }
                each.end = static_cast<std::size_t>(next - listed.begin());
                const std::uint32_t black = blacks[row.at + static_cast<std::size_t>(i)] & Colour;
                const std::uint32_t white = whites[row.at + static_cast<std::size_t>(i)] & Colour;
                if (((black ^ white) & Colour) == 0) {
                    each = {0, 1, true};
                } else if (black == 0 && white == Colour) {
                    each.end = each.first;
                } else {
                    std::uint32_t onBlack = 0xFF000000;
                    std::uint32_t onWhite = 0xFFFFFFFF;
                    for (std::size_t at = each.first; at < each.end; ++at) {
                        onBlack = MixOver(onBlack, std::span(&listed[at].source, 1));
                        onWhite = MixOver(onWhite, std::span(&listed[at].source, 1));
                    }
                    known = known && (onBlack & Colour) == black && (onWhite & Colour) == white;
                }
                depth = std::max(depth, each.end - each.first);
            }
            if (!known || depth > static_cast<std::size_t>(MostMixedIn)) {
                into.drawn.push_back({row.left, row.y, width, 1});
                continue;
            }
            into.remixed.push_back({row.y, row.left, row.right, static_cast<int>(depth), into.mixedIn.size()});
            // What mixes in nothing pads out the pixels with fewer sources.
            for (std::size_t level = 0; level < depth; ++level) {
                for (int i = 0; i < width; ++i) {
                    const Pixel& each = pixels[static_cast<std::size_t>(i)];
                    const std::uint32_t hidden = (blacks[row.at + static_cast<std::size_t>(i)] & Colour) | 0xFF000000;
                    into.mixedIn.push_back(each.hides                      ? (level == 0 ? hidden : 0)
                                           : level < each.end - each.first ? listed[each.first + level].source
                                                                           : 0);
                }
            }
        }
    };
    // Runs of rows of about as many pixels each, a few for each thread so that none waits long on the last.
    const std::size_t share =
        std::max<std::size_t>(RowsSharePixels, blacks.size() / (static_cast<std::size_t>(workers.Threads()) * 4));
    std::vector<std::size_t> cuts{0};
    for (std::size_t index = 0, pixels = 0; index < rows.size(); ++index) {
        pixels += static_cast<std::size_t>(rows[index].right - rows[index].left);
        if (pixels >= share && index + 1 < rows.size()) {
            cuts.push_back(index + 1);
            pixels = 0;
        }
    }
    cuts.push_back(rows.size());
    std::vector<Listed> runs(cuts.size() - 1);
    workers.ForEach(static_cast<int>(runs.size()), [&](int run) {
        const auto at = static_cast<std::size_t>(run);
        listRows(std::span(rows).subspan(cuts[at], cuts[at + 1] - cuts[at]), runs[at]);
    });
    std::vector<std::size_t> bases(runs.size() + 1, 0);
    for (std::size_t run = 0; run < runs.size(); ++run) {
        bases[run + 1] = bases[run] + runs[run].mixedIn.size();
        for (Remixed each : runs[run].remixed) {
            each.from += bases[run];
            _remixed.push_back(each);
        }
        drawn.insert(drawn.end(), runs[run].drawn.begin(), runs[run].drawn.end());
    }
    _mixedIn.resize(bases.back());
    workers.ForEach(static_cast<int>(runs.size()), [&](int run) {
        const std::vector<std::uint32_t>& from = runs[static_cast<std::size_t>(run)].mixedIn;
        std::ranges::copy(from, _mixedIn.begin() + static_cast<std::ptrdiff_t>(bases[static_cast<std::size_t>(run)]));
    });
    _remixedRows.assign(static_cast<std::size_t>(frame.height) + 1, 0);
    for (const Remixed& each : _remixed) {
        ++_remixedRows[static_cast<std::size_t>(each.y) + 1];
    }
    std::partial_sum(_remixedRows.begin(), _remixedRows.end(), _remixedRows.begin());
    // Rows of one width one under another make one area again.
    JoinColumns(drawn, _mixed);
}

void OverlayLayer::Compose(const FrameView& frame, const FrameView& world, Vec2i origin,
                           const std::function<void()>& meanwhile, std::span<const PixelRect> within) {
    const PixelRect whole{0, 0, frame.width, frame.height};
    if (within.empty()) {
        within = std::span(&whole, 1);
    }
    // What hides the world stays where it is in a frame that holds it, and is copied again only where something else
    // was drawn since it was put there.
    if (_inFrame != frame.pixels) {
        _stale.assign(1, whole);
    }
    _inFrame = frame.pixels;
    const long long keptStale = KeptWithin(_stale);
    std::atomic<long long> keptCopied{0};
    const auto copy = static_cast<long long>(frame.width) * frame.height > StreamedFrame ? &Stream : &Copy;
    // Of row y, the pixels from `left` up to `right`.
    const auto row = [this, frame, world, origin, copy, &keptCopied](int y, int left, int right) {
        std::uint32_t* out = frame.pixels + static_cast<std::ptrdiff_t>(y) * frame.stride;
        const int worldY = y + origin.y - (y + origin.y >= world.height ? world.height : 0);
        const std::uint32_t* under = world.pixels + static_cast<std::ptrdiff_t>(worldY) * world.stride;
        // A row whose pixels are mixed again in place, once the world is there, is read back at once: it is stored
        // through the caches.
        const auto store =
            _remixedRows[static_cast<std::size_t>(y)] != _remixedRows[static_cast<std::size_t>(y) + 1] ? &Copy : copy;
        for (std::size_t index = _rows[static_cast<std::size_t>(y)]; index < _rows[static_cast<std::size_t>(y) + 1];
             ++index) {
            const Segment& segment = _segments[index];
            const int from = std::max(segment.left, left);
            const int count = std::min(segment.right, right) - from;
            if (count <= 0) {
                continue;
            }
            if (segment.from >= 0) {
                for (const PixelRect& stale : _stale) {
                    const int first = std::max(from, stale.x);
                    const int past = std::min(from + count, stale.Right());
                    if (stale.y <= y && y < stale.Bottom() && first < past) {
                        store(out + first, _kept.get() + segment.from + (first - segment.left), past - first);
                        keptCopied.fetch_add(past - first, std::memory_order_relaxed);
                    }
                }
                continue;
            }
            const int worldX = from + origin.x - (from + origin.x >= world.width ? world.width : 0);
            const int first = std::min(count, world.width - worldX);
            store(out + from, under + worldX, first);
            if (first < count) {
                store(out + from + first, under, count - first);
            }
        }
        // And where the world shows through what lies over it, once its pixels are there, what that mixes in over it
        // again. What is mixed into a row a little further down is asked for now, since its pieces lie far apart
        // among the rest of the work.
        if (const auto ahead = static_cast<std::size_t>(y) + SourcesRowsAhead; ahead < _remixedRows.size() - 1) {
            const std::size_t first = _remixedRows[ahead];
            const std::size_t last = _remixedRows[ahead + 1];
            if (first < last) {
                const Remixed& end = _remixed[last - 1];
                const std::size_t past =
                    end.from + static_cast<std::size_t>(end.right - end.left) * static_cast<std::size_t>(end.depth);
                for (std::size_t at = _remixed[first].from; at < past; at += PixelsALine) {
                    __builtin_prefetch(_mixedIn.data() + at);
                }
            }
        }
        for (std::size_t index = _remixedRows[static_cast<std::size_t>(y)];
             index < _remixedRows[static_cast<std::size_t>(y) + 1]; ++index) {
            const Remixed& mixed = _remixed[index];
            const int from = std::max(mixed.left, left);
            const int count = std::min(mixed.right, right) - from;
            if (count <= 0) {
                continue;
            }
            MixRowOver(out + from, out + from,
                       _mixedIn.data() + mixed.from + static_cast<std::size_t>(from - mixed.left),
                       static_cast<std::size_t>(mixed.right - mixed.left), mixed.depth, count);
        }
    };
    // Of row y, the lines of the world's pixels from `left` up to `right` and of the frame where they go, asked for.
    const auto ask = [this, frame, world, origin](int y, int left, int right) {
        const std::uint32_t* out = frame.pixels + static_cast<std::ptrdiff_t>(y) * frame.stride;
        const int worldY = y + origin.y - (y + origin.y >= world.height ? world.height : 0);
        const std::uint32_t* under = world.pixels + static_cast<std::ptrdiff_t>(worldY) * world.stride;
        const auto line = [&](int x) {
            __builtin_prefetch(under + x + origin.x - (x + origin.x >= world.width ? world.width : 0));
            __builtin_prefetch(out + x, 1);
        };
        for (std::size_t index = _rows[static_cast<std::size_t>(y)]; index < _rows[static_cast<std::size_t>(y) + 1];
             ++index) {
            const Segment& segment = _segments[index];
            const int from = std::max(segment.left, left);
            const int to = std::min(segment.right, right);
            if (segment.from >= 0 || from >= to) {
                continue;
            }
            for (int x = from; x < to; x += static_cast<int>(PixelsALine)) {
                line(x);
            }
            line(to - 1);
        }
    };
    long long pixels = 0;
    for (const PixelRect& area : within) {
        pixels += area.Area();
    }
    const bool alone = pixels < SharedPixels;
    const auto rows = [&row, &ask, within, alone](int top, int bottom) {
        for (const PixelRect& area : within) {
            const int first = std::max(top, area.y);
            const int last = std::min(bottom, area.Bottom());
            for (int y = first; alone && y < std::min(first + WorldRowsAhead, last); ++y) {
                ask(y, area.x, area.Right());
            }
            for (int y = first; y < last; ++y) {
                if (alone && y + WorldRowsAhead < last) {
                    ask(y + WorldRowsAhead, area.x, area.Right());
                }
                row(y, area.x, area.Right());
            }
        }
    };
    // Copying is held up by the memory, not the processor: more threads copy little faster, each waiting longer on it.
    // So where there is much of it another thread copies while this one goes on with the rest, and then this one takes
    // up the bands it has not reached. If it has not begun by the time they are all taken, as when every other thread
    // is reading a page, it finds nothing left to do and is not waited for.
    const int bands = (frame.height + CopyBandRows - 1) / CopyBandRows;
    std::atomic<int> nextBand{0};
    const auto copyBands = [&rows, &nextBand, bands, height = frame.height] {
        for (int band = nextBand++; band < bands; band = nextBand++) {
            rows(band * CopyBandRows, std::min((band + 1) * CopyBandRows, height));
        }
        StreamsDone();
    };
    if (alone) {
        meanwhile();
        copyBands();
    } else {
        const auto entered = std::make_shared<std::atomic<bool>>(false);
        std::future<void> copied = WorkerPool::Shared().Post([entered, &copyBands] {
            if (!entered->exchange(true)) {
                copyBands();
            }
        });
        const auto joined = [&] {
            if (entered->exchange(true)) {
                copied.get();
            }
        };
        try {
            meanwhile();
        } catch (...) {
            // However this frame ends, the other thread is not copying into it after.
            nextBand = bands;
            joined();
            throw;
        }
        copyBands();
        joined();
    }
    // Where all that was stale was copied, the frame holds the layer again; over what changed, it holds other pixels
    // once they are drawn.
    if (keptCopied == keptStale) {
        _stale.clear();
    }
    _stale.insert(_stale.end(), _changed.begin(), _changed.end());
    if (_stale.size() > MostStale) {
        _stale.assign(1, whole);
    }
}

long long OverlayLayer::KeptWithin(std::span<const PixelRect> areas) const {
    long long kept = 0;
    for (const PixelRect& area : areas) {
        for (int y = std::max(area.y, 0); y < std::min(area.Bottom(), _size.y); ++y) {
            for (std::size_t index = _rows[static_cast<std::size_t>(y)]; index < _rows[static_cast<std::size_t>(y) + 1];
                 ++index) {
                const Segment& segment = _segments[index];
                if (segment.from >= 0) {
                    kept += std::max(0, std::min(segment.right, area.Right()) - std::max(segment.left, area.x));
                }
            }
        }
    }
    return kept;
}

void OverlayLayer::Forget() {
    _holds = false;
    _inFrame = nullptr;
    _stale.clear();
    _changed.clear();
    _items.clear();
    _lastItems.clear();
    _mixed.clear();
    _remixed = {};
    _remixedRows = {};
    _mixedIn = {};
    _kept.reset();
    _keptRoom = 0;
    _segments = {};
    _rows = {};
}

} // namespace Mevo
