// What of the window a frame must draw anew: everything, or a few rectangles after moving the kept picture.
#pragma once

#include "engine/graphics/pictures/bitmap.h"
#include "engine/math/geometry.h"

#include <optional>
#include <vector>

namespace Mevo {

struct FrameDamage {
    /// Draw the whole window; the rest is then ignored.
    bool full = true;
    /// Whole because the world is seen from nearer or further than in the last frame.
    bool zooming = false;
    /// Move the picture kept from the last frame by this many pixels (right and down) before drawing `areas`; what it
    /// uncovers is among them.
    Vec2i scroll{};
    /// Pixels from the top left, within the window, not overlapping.
    std::vector<PixelRect> areas;
    /// Of a frame that draws on the screen over the world: what of the world alone, moved by `scroll`, is drawn anew.
    /// It leaves out what is drawn over it, which a pan moves away from where it stays on the screen.
    /// Without it, the world is drawn anew in `areas`.
    std::optional<std::vector<PixelRect>> worldAreas;

    /// Nothing on the screen changes: the frame need not be drawn or presented.
    bool IsEmpty() const { return !full && scroll == Vec2i{} && areas.empty(); }
};

} // namespace Mevo
