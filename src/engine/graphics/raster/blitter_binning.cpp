// Binning: each primitive listed in every band that it meets, in the order they are drawn, so that each band is
// drawn by one thread alone.
#include "engine/graphics/raster/blitter_primitive.h"

#include <algorithm>
#include <numeric>

namespace Mevo {
namespace {

/// Up to this many areas, each is looked at for each primitive: finding them through the grid costs more.
constexpr std::size_t FewSplits = 16;

} // namespace

void Blitter::Index() {
    _cellStarts.clear();
    _cellSplits.clear();
    if (_splits.size() <= FewSplits) {
        return;
    }
    _cellColumns = ((_frame.width - 1) >> _cellShift) + 1;
    const auto cells = _cells.size() * static_cast<std::size_t>(_cellColumns);
    const auto eachCell = [this](const PixelRect& area, const auto& use) {
        for (int row = area.y >> _cellShift; row <= (area.Bottom() - 1) >> _cellShift; ++row) {
            for (int column = area.x >> _cellShift; column <= (area.Right() - 1) >> _cellShift; ++column) {
                use(static_cast<std::size_t>(row) * static_cast<std::size_t>(_cellColumns) +
                    static_cast<std::size_t>(column));
            }
        }
    };
    // Counted, then written, cell after cell.
    _cellStarts.assign(cells + 1, 0);
    for (const Split& split : _splits) {
        eachCell(split.area, [this](std::size_t cell) { ++_cellStarts[cell + 1]; });
    }
    std::partial_sum(_cellStarts.begin(), _cellStarts.end(), _cellStarts.begin());
    _cellSplits.resize(_cellStarts.back());
    std::vector<std::uint32_t> next(_cellStarts.begin(), _cellStarts.end() - 1);
    for (std::size_t index = 0; index < _splits.size(); ++index) {
        eachCell(_splits[index].area,
                 [&](std::size_t cell) { _cellSplits[next[cell]++] = static_cast<std::uint32_t>(index); });
    }
    _splitSeen.assign(_splits.size(), 0);
    _seenMark = 0;
}

template <class Visit>
bool Blitter::AnyInCells(const PixelRect& rect, const Visit& visit) const {
    const int lastColumn = std::min((rect.Right() - 1) >> _cellShift, _cellColumns - 1);
    const int lastRow = std::min((rect.Bottom() - 1) >> _cellShift, static_cast<int>(_cells.size()) - 1);
    for (int row = std::max(rect.y >> _cellShift, 0); row <= lastRow; ++row) {
        const auto rowStart = static_cast<std::size_t>(row) * static_cast<std::size_t>(_cellColumns);
        for (int column = std::max(rect.x >> _cellShift, 0); column <= lastColumn; ++column) {
            const std::size_t cell = rowStart + static_cast<std::size_t>(column);
            for (std::uint32_t at = _cellStarts[cell]; at < _cellStarts[cell + 1]; ++at) {
                if (visit(_cellSplits[at])) {
                    return true;
                }
            }
        }
    }
    return false;
}

template <class Use>
void Blitter::EachSplitNear(const PixelRect& rect, const Use& use) const {
    if (_cellStarts.empty()) {
        for (const Split& split : _splits) {
            use(split);
        }
        return;
    }
    if (++_seenMark == 0) {
        std::ranges::fill(_splitSeen, 0);
        _seenMark = 1;
    }
    AnyInCells(rect, [&](std::uint32_t index) {
        if (_splitSeen[index] != _seenMark) {
            _splitSeen[index] = _seenMark;
            use(_splits[index]);
        }
        return false;
    });
}

bool Blitter::Meets(const PixelRect& rect) const {
    // Most of what is set up meets the first area it is held against, or has been left out as meeting none.
    if (_cellStarts.empty()) {
        return std::ranges::any_of(_splits, [&rect](const Split& split) { return rect.Overlaps(split.area); });
    }
    // Through the grid's cells, where an area that lies in several is looked at in each: no more than it costs to
    // note which were.
    return AnyInCells(rect, [&](std::uint32_t index) { return rect.Overlaps(_splits[index].area); });
}

void Blitter::Sort() {
    // Each primitive is counted in every band that it meets, then written there.
    const auto forEachBand = [this](const Primitive& primitive, const auto& use) {
        const PixelRect bounds = primitive.Bounds();
        EachSplitNear(bounds, [&](const Split& split) {
            const PixelRect& area = split.area;
            if (!bounds.Overlaps(area)) {
                return;
            }
            const PixelRect meet = bounds.Intersection(area);
            const auto first = split.firstBand + static_cast<std::size_t>((meet.y - area.y) / split.rows);
            const auto last = split.firstBand + static_cast<std::size_t>((meet.Bottom() - 1 - area.y) / split.rows);
            for (std::size_t band = first; band <= last; ++band) {
                use(band);
            }
        });
    };
    for (Band& band : _bands) {
        band.first = band.end = 0;
    }
    // The bands of each primitive in turn, found once and kept for writing.
    _met.clear();
    _metEnds.clear();
    for (const Primitive& primitive : _primitives) {
        forEachBand(primitive, [this](std::size_t band) {
            ++_bands[band].end;
            _met.push_back(static_cast<std::uint32_t>(band));
        });
        _metEnds.push_back(_met.size());
    }
    std::size_t total = 0;
    for (Band& band : _bands) {
        band.first = total;
        total += band.end;
        band.end = band.first;
    }
    _sorted.resize(total);
    std::size_t at = 0;
    for (std::size_t i = 0; i < _primitives.size(); ++i) {
        for (; at < _metEnds[i]; ++at) {
            _sorted[_bands[_met[at]].end++] = static_cast<std::uint32_t>(i);
        }
    }
}

} // namespace Mevo
