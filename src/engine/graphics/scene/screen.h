// The surface the game is shown on, in real pixels. Without a window it is 1280 by 720 until it is told otherwise.
#pragma once

#include "engine/graphics/pictures/bitmap.h"
#include "engine/math/geometry.h"

#include <string>

namespace Mevo::Screen {

int Width();
int Height();
Vec2 Size();
/// Zero when unknown.
float Dpi();

/// Called by the window, or by a test that stands in for one.
void SetSize(int width, int height);
void SetDpi(float dpi);

/// Draws the scenes as they are now. Works with or without a window.
Bitmap Capture();
/// Writes Capture() as a PNG file. Throws std::runtime_error when it cannot.
void SaveScreenshot(const std::string& path);

} // namespace Mevo::Screen
