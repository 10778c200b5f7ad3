// What the draw list's triangles are filled with, and the vertices it hands to the back-ends.
#pragma once

#include "engine/graphics/pictures/bitmap.h"
#include "engine/math/color.h"
#include "engine/math/geometry.h"

namespace Mevo {

class Texture;

Pixel ToPixel(Color color);

/// What triangles are filled with. Without a texture they are plain colour.
struct Paint {
    const Texture* texture = nullptr;
    bool grey = false;
    bool opaque = false;
    bool halfSize = false;
    /// The half-size page would do where the world is drawn at half its size.
    bool halfSizeAtHalf = false;

    bool operator==(const Paint&) const = default;
    /// The paint of the same picture drawn at half the size.
    Paint Halved() const {
        Paint halved = *this;
        halved.halfSize = halfSize || halfSizeAtHalf;
        return halved;
    }
};

/// A vertex in pixels from the top left corner, as the graphics library takes it.
struct ScreenVertex {
    Vec2 position;
    Pixel color;
    Vec2 uv;
};

} // namespace Mevo
