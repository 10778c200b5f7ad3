// Binning: each primitive listed in every band that it meets, in the order they are drawn, so that each band is
// drawn by one thread alone.
#include "engine/graphics/raster/blitter_primitive.h"

#include <algorithm>

namespace Mevo {

void Blitter::Sort() {
    // Each primitive is counted in every band that it meets, then written there.
    const auto forEachBand = [this](const Primitive& primitive, const auto& use) {
        for (const Split& split : _splits) {
            const PixelRect& area = split.area;
            const PixelRect meet = primitive.Bounds().Intersection(area);
            if (meet.IsEmpty()) {
                continue;
            }
            const auto first = split.firstBand + static_cast<std::size_t>((meet.y - area.y) / split.rows);
            const auto last = split.firstBand + static_cast<std::size_t>((meet.Bottom() - 1 - area.y) / split.rows);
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

} // namespace Mevo
