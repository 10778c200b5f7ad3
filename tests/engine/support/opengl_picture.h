// Frames drawn as a graphics card draws them, through OpenGL and in memory, to hold the engine's own drawing against.
#pragma once

#include "engine/graphics/list/draw_list.h"
#include "engine/graphics/pictures/bitmap.h"
#include "engine/math/color.h"

#include <array>
#include <memory>
#include <optional>

namespace Mevo {

/// Draws in a hidden window of the driver that needs no display, which still draws with OpenGL where the system has
/// it. Its context, and every thread that drew for it, end with it.
class OpenGlPictures {
public:
    OpenGlPictures();
    ~OpenGlPictures();
    OpenGlPictures(const OpenGlPictures&) = delete;
    OpenGlPictures& operator=(const OpenGlPictures&) = delete;

    /// Whether there is OpenGL to draw with.
    bool Exists() const;
    /// With every page the list needs. Nothing when there is no OpenGL.
    std::optional<Bitmap> Of(const DrawList& list, Color background, int width, int height);

private:
    struct Offscreen;
    std::unique_ptr<Offscreen> _offscreen;
};

/// Continuous integration (CI=true) has OpenGL: there a test that finds none fails rather than skips.
bool OpenGlIsRequired();

/// The largest difference in any channel of each pixel, as a share of the pixels, from 0 to 255.
std::array<double, 256> ChannelDifferences(const Bitmap& one, const Bitmap& other);

} // namespace Mevo
