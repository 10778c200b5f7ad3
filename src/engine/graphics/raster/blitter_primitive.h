// What the blitter makes of a draw list before it draws: primitives set up for drawing, and the bands of the areas
// that they are sorted into. Shared by its setup, its binning and its rasterising.
#pragma once

#include "engine/graphics/raster/blitter.h"
#include "engine/graphics/raster/fixed_point.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace Mevo {
namespace Blitting {

/// A value that changes evenly over the screen: `value` at its primitive's first corner, and `dx` and `dy` more a
/// pixel right and down. Reckoned from the corner, so that what is moved by whole pixels has the same values moved.
struct Plane {
    double value = 0, dx = 0, dy = 0;

    /// `x` and `y` pixels from the corner.
    double At(double x, double y) const { return value + x * dx + y * dy; }
    bool operator==(const Plane&) const = default;
};

/// Bits from `first` to `last`, both included.
constexpr std::uint64_t CellsOf(int first, int last) {
    return (~std::uint64_t{0} >> (63 - last)) & (~std::uint64_t{0} << first);
}

} // namespace Blitting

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
    std::array<Blitting::Plane, 6> planes{};

    PixelRect Bounds() const { return {x0, y0, x1 - x0, y1 - y0}; }
};

struct Blitter::Band {
    PixelRect area;
    /// From a pixel of the frame to where it lies among the frame's pixels: the same for all of a band, which lies
    /// within one part of a frame that runs round its edges.
    std::ptrdiff_t offset = 0;
    /// Where its primitives begin and end among the blitter's list of them for each band.
    std::size_t first = 0;
    std::size_t end = 0;
};

struct Blitter::Split {
    PixelRect area;
    std::size_t firstBand = 0;
    int rows = 0;
};

} // namespace Mevo
