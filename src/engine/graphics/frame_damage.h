// What of the window a frame must draw anew: everything, or a few rectangles after moving the kept picture.
#pragma once

#include "engine/graphics/bitmap.h"
#include "engine/math/geometry.h"

#include <vector>

namespace Mevo {

struct FrameDamage {
    /// Draw the whole window; the rest is then ignored.
    bool full = true;
    /// Move the picture kept from the last frame by this many pixels (right and down) before drawing `areas`; what it
    /// uncovers is among them.
    Vec2i scroll{};
    /// Pixels from the top left, within the window, not overlapping.
    std::vector<PixelRect> areas;

    /// Nothing on the screen changes: the frame need not be drawn or presented.
    bool IsEmpty() const { return !full && scroll == Vec2i{} && areas.empty(); }
};

} // namespace Mevo
