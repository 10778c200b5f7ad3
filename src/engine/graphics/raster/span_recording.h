// What the blended rows of primitives mix into the pixels under them, listed rather than drawn, so that the same
// pixels can be made again over other pixels under them without drawing the primitives again.
#pragma once

#include "engine/graphics/raster/blitter.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Mevo {

/// What a blended row of a primitive puts on one pixel: the colour and alpha that its kernel works out from its
/// texels, filter and tint, in a packed pixel's bytes, before it mixes them with what is there.
struct MixedIn {
    /// The pixel's index among the frame's pixels: its row times the stride, and its column.
    std::size_t pixel = 0;
    std::uint32_t source = 0;
    /// False where what the row put down over black and over white is not that colour mixed by that alpha, so that
    /// the pixel cannot be made again from it.
    bool known = true;
};

/// Lists, in the order they are drawn, what the blended rows of the parts would mix into each pixel of `areas`, which
/// must not overlap. Of what the parts draw into the areas, only the background is put into the frame. What covers a
/// pixel whatever was under it, other than by a blended row, is not listed.
std::vector<MixedIn> ListMixedIn(Blitter& blitter, std::span<const Blitter::Part> parts, const FrameView& frame,
                                 std::span<const PixelRect> areas);

/// A pixel made again: `under` with each of `sources` mixed over it in turn by its alpha, as a blended row mixes it.
std::uint32_t MixOver(std::uint32_t under, std::span<const std::uint32_t> sources);

/// Makes `count` pixels again into `out` from those `under` them, which may be the same: over each, its sources in
/// turn, of which the first of every pixel lies in `sources` and the next `step` further on, `depth` of each. A source
/// that mixes in nothing (an alpha of 0) leaves a pixel as it was.
void MixRowOver(std::uint32_t* out, const std::uint32_t* under, const std::uint32_t* sources, std::size_t step,
                int depth, int count);

} // namespace Mevo
