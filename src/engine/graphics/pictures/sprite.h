// A named picture on an atlas page. Knowing a sprite costs nothing: its page is read when it is first drawn.
#pragma once

#include "engine/math/geometry.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Mevo {

class Bitmap;
class Texture;

/// The edges of a nine-slice sprite that keep their size.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;

    bool operator==(const SpriteBorder&) const = default;
};

/// All lengths are in units (world units or interface points) with y up, measured in the untrimmed picture.
struct Sprite {
    std::string name;
    std::shared_ptr<const Texture> texture;
    float pixelsPerUnit = 1;
    Vec2 size{};
    /// From the bottom left corner.
    Vec2 pivot{};
    /// The part that has pixels, from the bottom left corner.
    Rect trimmed{};
    /// Texture coordinates of the bottom left and top right corners of `trimmed`.
    Vec2 uvMin{}, uvMax{};
    SpriteBorder border{};
    /// Drawn without blending while its colour is opaque too.
    bool opaque = false;
    /// The tap polygon, relative to the pivot; may be empty.
    std::vector<Vec2> outline;

    /// The part that has pixels, relative to the pivot.
    Rect Bounds() const;
    /// The texture coordinates of a point measured from the bottom left corner.
    Vec2 UvAt(Vec2 point) const;

    /// A sprite with a texture of its own and its pivot in the centre.
    static std::shared_ptr<const Sprite> FromBitmap(Bitmap pixels, float pixelsPerUnit = 1);
    /// The same from the bytes of a PNG or JPEG file; null when they hold no picture.
    static std::shared_ptr<const Sprite> Decode(std::string_view imageBytes, float pixelsPerUnit = 1);
};

/// The sprites of all atlases in the content folder. They stay valid for the life of the process.
namespace Sprites {
/// Null when there is no such sprite.
const Sprite* Find(std::string_view name);
/// Throws std::out_of_range when there is no such sprite.
const Sprite& Get(std::string_view name);
} // namespace Sprites

} // namespace Mevo
