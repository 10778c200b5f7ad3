// The desktop window and the main loop: it feeds the engine input and news, steps it and shows its frames.
#pragma once

#include "engine/math/geometry.h"

#include <chrono>
#include <memory>
#include <string>

union SDL_Event;

namespace Mevo {

class Engine;

/// What draws the frames: the graphics card through OpenGL, or the processor where there is no card to speak of.
enum class Drawing { Automatic, Processor, GraphicsCard };

class Window {
public:
    /// Make it before the first scene, which then knows the screen. Throws std::runtime_error without a display.
    /// Left automatic, the variable TARNHOLM_DRAWING ("processor" or "graphics-card") may choose.
    Window(Engine& engine, const std::string& title, Vec2i size, Drawing drawing = Drawing::Automatic);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Plays until the window is closed, the process is told to end or the game asks to quit. Then runs the engine's
    /// quit hooks and returns its exit code.
    int Run();
    /// One round of Run: events, a frame, and the wait for the next. While minimised it only waits for events.
    void RunFrame();
    /// Never Automatic.
    Drawing UsedDrawing() const;

private:
    struct Native;

    void Handle(const SDL_Event& event);
    void HandleWindowEvent(int kind);
    void SetMinimised(bool minimised);
    void MeasureScreen();
    void WaitForNextFrame();
    /// Leaves no renderer when none opens or, with `onlyGraphicsCard`, when it would draw on the processor.
    void OpenRenderer(bool onlyGraphicsCard);

    Engine& _engine;
    std::unique_ptr<Native> _native;
    /// The size in the desktop's own units, in which it reports the mouse.
    Vec2 _desktopSize{1, 1};
    std::chrono::steady_clock::time_point _nextFrame;
};

} // namespace Mevo
