#include "engine/graphics/raster/blitter.h"

#include "engine/graphics/raster/blitter_primitive.h"
#include "engine/graphics/raster/turned_copies.h"
#include "engine/threads/worker_pool.h"

#include <algorithm>
#include <functional>

namespace Mevo {
namespace {

using namespace Blitting;

/// Cells of the grid that finds what may meet the areas are at least two to the power of this many pixels wide.
constexpr int SmallestCellShift = 4;
/// Below this many pixels, waking the other threads costs more than it saves: a woken thread finds none of the
/// primitives, pages or pixels in its caches, and what is drawn over a moving world at 1920 by 1080, about 74K pixels
/// in some 350 small areas, took more of the processor on two threads than on one. Above it, a thread is woken for
/// each so many pixels more, so that a few thousand blended pixels do not wake every thread.
constexpr long SmallWork = 128 * 1024;
constexpr long PixelsAThread = 32 * 1024;
constexpr int BandsAThread = 8;
/// Pixels of the smallest band: each band sets up again the primitives that it meets and what of them is hidden, and
/// a small frame cut finer costs more than its threads save.
constexpr long SmallestBand = 32 * 1024;
/// Pixels of the fewest that a thread takes at a time: bands one after another make up a job of at least so many. A
/// thread that draws a few small bands among another's shares their cache lines and pages with it, at a cost above
/// what it saves, as for the many small areas of what is drawn over a moving world.
constexpr long SmallestJob = 4 * 1024;

} // namespace

Blitter::Blitter() : _workers(&WorkerPool::Shared()) {}

Blitter::Blitter(int threads) : _ownWorkers(std::make_unique<WorkerPool>(threads)), _workers(_ownWorkers.get()) {}

Blitter::~Blitter() = default;

void Blitter::Draw(const DrawList& list, std::span<const PackedPicture* const> pages, Pixel background,
                   const FrameView& frame, std::span<const PixelRect> areas) {
    const Part whole{&list, 0, list.Batches().size(), pages};
    Draw(std::span(&whole, 1), background, frame, areas);
}

void Blitter::Draw(std::span<const Part> parts, Pixel background, const FrameView& frame,
                   std::span<const PixelRect> areas, const SpanTables& kernels) {
    _kernels = &kernels;
    try {
        Draw(parts, background, frame, areas);
    } catch (...) {
        _kernels = nullptr;
        throw;
    }
    _kernels = nullptr;
}

void Blitter::Draw(std::span<const Part> parts, Pixel background, const FrameView& frame,
                   std::span<const PixelRect> areas) {
    _frame = frame;
    _background = Pack(background) | 0xFF000000;
    _bands.clear();
    _areas.clear();
    _splits.clear();
    long pixels = 0;
    const PixelRect whole{0, 0, frame.width, frame.height};
    // Where the frame runs round the edges of its pixels, each area is cut there, so that each part lies in one piece.
    const int seamX = frame.width - frame.origin.x;
    const int seamY = frame.height - frame.origin.y;
    for (const PixelRect& area : areas) {
        const PixelRect within = area.Intersection(whole);
        if (within.IsEmpty()) {
            continue;
        }
        pixels += static_cast<long>(within.Area());
        for (const auto& [left, right] : {std::pair(within.x, std::min(within.Right(), seamX)),
                                          std::pair(std::max(within.x, seamX), within.Right())}) {
            for (const auto& [top, bottom] : {std::pair(within.y, std::min(within.Bottom(), seamY)),
                                              std::pair(std::max(within.y, seamY), within.Bottom())}) {
                if (left < right && top < bottom) {
                    _areas.push_back({left, top, right - left, bottom - top});
                }
            }
        }
    }
    if (_areas.empty()) {
        return;
    }
    // What this thread draws alone is an area a band, so that each primitive is set up once for it.
    const int threads = static_cast<int>(std::clamp<long>(pixels / PixelsAThread, 1, _workers->Threads()));
    const bool alone = pixels < SmallWork || threads == 1;
    for (const PixelRect& area : _areas) {
        // Many bands a thread even out what lies where, and a thread that the system holds back delays little.
        const int rows = alone ? area.height
                               : std::max({16, (area.height + BandsAThread * threads - 1) / (BandsAThread * threads),
                                           static_cast<int>((SmallestBand + area.width - 1) / area.width)});
        _splits.push_back({area, _bands.size(), rows});
        const int dx = frame.origin.x - (area.x >= seamX ? frame.width : 0);
        const int dy = frame.origin.y - (area.y >= seamY ? frame.height : 0);
        const std::ptrdiff_t offset = static_cast<std::ptrdiff_t>(dy) * frame.stride + dx;
        for (int y = area.y; y < area.Bottom(); y += rows) {
            _bands.push_back({{area.x, y, area.width, std::min(rows, area.Bottom() - y)}, offset});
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
        const std::uint64_t cells = CellsOf(area.x >> _cellShift, (area.Right() - 1) >> _cellShift);
        for (int row = area.y >> _cellShift; row <= (area.Bottom() - 1) >> _cellShift; ++row) {
            _cells[static_cast<std::size_t>(row)] |= cells;
        }
        reach = reach.Union(area);
    }
    Index();
    // Drawing everything, as after a zoom, has nothing to leave out.
    _drawsAll = _areas.size() == 1 && _areas.front() == whole;
    _primitives.clear();
    if (_copies && _kernels == nullptr) {
        _copies->Begin();
    }
    for (const Part& part : parts) {
        Prepare(part, reach);
    }
    Sort();
    if (alone) {
        for (const Band& band : _bands) {
            DrawBand(band);
        }
        return;
    }
    _jobs.clear();
    long inJob = SmallestJob;
    for (std::size_t band = 0; band < _bands.size(); ++band) {
        if (inJob >= SmallestJob) {
            _jobs.push_back(band);
            inJob = 0;
        }
        inJob += static_cast<long>(_bands[band].area.Area());
    }
    _jobs.push_back(_bands.size());
    const std::function<void(int)> work = [this](int job) {
        const auto index = static_cast<std::size_t>(job);
        for (std::size_t band = _jobs[index]; band < _jobs[index + 1]; ++band) {
            DrawBand(_bands[band]);
        }
    };
    _workers->ForEach(static_cast<int>(_jobs.size()) - 1, work, threads);
}

} // namespace Mevo
