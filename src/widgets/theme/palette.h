// The interface's colours and lettering.
#pragma once

#include "engine/math/color.h"

#include <string_view>

namespace Mevo::Theme {

inline constexpr Color White = Color::Hex(0xffffff);
inline constexpr Color Brown = Color::Hex(0x4a3826);
inline constexpr Color LightBrown = Color::Hex(0x8a7353);
inline constexpr Color Navy = Color::Hex(0x1d3b53);
/// For figures on cream that are good or bad news.
inline constexpr Color Good = Color::Hex(0x3a8f27);
inline constexpr Color Bad = Color::Hex(0xbd4135);
/// Laid over the world behind a dialog.
inline constexpr Color Dimming{0.05f, 0.12f, 0.18f, 0.6f};

/// A colour in which buttons, title bars and bars come.
struct Hue {
    /// As in the sprites' names.
    std::string_view name;
    /// The outline of white lettering on it.
    Color edge;
};

inline constexpr Hue Green{"green", Color::Hex(0x2c7420)};
inline constexpr Hue Red{"red", Color::Hex(0x9c2a22)};
inline constexpr Hue Blue{"blue", Color::Hex(0x1b5a94)};
inline constexpr Hue Orange{"orange", Color::Hex(0xad5810)};
inline constexpr Hue Purple{"purple", Color::Hex(0x5a2396)};
/// For buttons only.
inline constexpr Hue Grey{"grey", Color::Hex(0x6f7882)};
inline constexpr Hue Cream{"cream", Color::Hex(0x8a7353)};

struct Lettering {
    /// The largest size; a text shrinks until it fits its box.
    float size = 22;
    Color color = Brown;
    /// None when transparent.
    Color outline{0, 0, 0, 0};

    constexpr Lettering Sized(float newSize) const { return {newSize, color, outline}; }
    constexpr Lettering Colored(Color newColor) const { return {size, newColor, outline}; }
    constexpr Lettering On(const Hue& hue) const { return {size, White, hue.edge}; }
};

/// On cream.
inline constexpr Lettering Heading{28};
inline constexpr Lettering Figure{24};
inline constexpr Lettering Body{22};
inline constexpr Lettering Caption{18, LightBrown};
/// On colour, on pictures and over the world.
inline constexpr Lettering Outlined{22, White, Navy};

} // namespace Mevo::Theme
