// The surface the game is shown on, in real pixels. Without a window it is 1280 by 720 until it is told otherwise.
#pragma once

#include "engine/graphics/pictures/bitmap.h"
#include "engine/math/geometry.h"

#include <string>

namespace Mevo {
class Backend;
}

namespace Mevo::Screen {

int Width();
int Height();
Vec2 Size();
/// Zero when unknown.
float Dpi();

/// Called by the window, or by a test that stands in for one.
void SetSize(int width, int height);
void SetDpi(float dpi);

/// What draws the window, which Capture then draws with; null without a window, when Capture draws on the processor.
void SetBackend(Backend* backend);
/// Draws the scenes as they are now, as the window draws them. Works with or without a window.
Bitmap Capture();
/// Writes Capture() as a PNG file. Throws std::runtime_error when it cannot.
void SaveScreenshot(const std::string& path);

} // namespace Mevo::Screen
