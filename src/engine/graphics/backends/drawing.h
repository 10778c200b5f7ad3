// Which of the back-ends draws the frames, and opening it for a window.
#pragma once

#include <memory>

struct SDL_Window;

namespace Mevo {

class Backend;

/// What draws the frames: the graphics card through OpenGL, or the processor where there is no card to speak of.
enum class Drawing { Automatic, Processor, GraphicsCard };

/// Draws in the window: the graphics card where it has one (or where asked to), else the processor. Left automatic,
/// the variable TARNHOLM_DRAWING ("processor" or "graphics-card") may choose. Throws std::runtime_error when nothing
/// can draw in the window.
std::unique_ptr<Backend> OpenBackend(SDL_Window& window, Drawing drawing);

} // namespace Mevo
