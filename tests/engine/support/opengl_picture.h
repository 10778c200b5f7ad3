// Frames drawn as a graphics card draws them, through OpenGL and in memory, to hold the engine's own drawing against.
#pragma once

#include "engine/graphics/bitmap.h"
#include "engine/graphics/draw_list.h"
#include "engine/math/color.h"

#include <optional>

namespace Mevo {

/// With every page the list needs. Nothing when there is no OpenGL to draw with.
std::optional<Bitmap> OpenGlPicture(const DrawList& list, Color background, int width, int height);

/// The largest difference in any channel of each pixel, as a share of the pixels, from 0 to 255.
std::array<double, 256> ChannelDifferences(const Bitmap& one, const Bitmap& other);

} // namespace Mevo
