// The desktop window and the main loop: it feeds the engine input and news, steps it and shows its frames.
#pragma once

#include "engine/graphics/backends/drawing.h"
#include "engine/math/geometry.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

union SDL_Event;

namespace Mevo {

class Engine;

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
    /// One round of Run: events, a frame, and the wait for the next. While minimised, or wholly covered by other
    /// windows, it only waits for events. While nothing moves it waits for the next event or for what is due next,
    /// rather than for the next frame at the rate.
    void RunFrame();
    /// Draws every frame whole, even when little or nothing of it changed: to compare with, and to rule out.
    void SetFullRedraw(bool fullRedraw) { _fullRedraw = fullRedraw; }
    /// Frames that changed nothing on the screen, and were neither drawn nor presented.
    std::uint64_t HeldBackFrames() const { return _heldBack; }
    /// Never Automatic.
    Drawing UsedDrawing() const;
    /// F11 and Alt+Enter switch between the window and the whole screen; the window comes back at its size.
    bool IsFullscreen() const;
    Vec2i Size() const;

private:
    struct Native;

    void Handle(const SDL_Event& event);
    void HandleWindowEvent(int kind);
    /// Either rests the game until it shows again.
    void SetHidden(bool minimised, bool covered);
    void MeasureScreen();
    /// After a frame that took in input or news, `busy`.
    void WaitForNextFrame(bool busy);
    /// Whether the key was the window's own, which the game never sees.
    bool HandleWindowKey(const SDL_Event& event);
    void ToggleFullscreen();
    void MeasureDisplayRate();
    void Show();

    Engine& _engine;
    std::unique_ptr<Native> _native;
    /// The size in the desktop's own units, in which it reports the mouse.
    Vec2 _desktopSize{1, 1};
    std::chrono::steady_clock::time_point _nextFrame;
    std::chrono::steady_clock::time_point _frameStart;
    /// Frames still to come at the rate, whatever is due: what reacts to a change only in the frame after it.
    int _settlingFrames = 0;
    bool _fullRedraw = false;
    /// What is in the window can no longer be trusted: it was uncovered, or the device lost its pictures.
    bool _mustRedraw = true;
    std::uint64_t _heldBack = 0;
    /// Of the scenes, as last drawn.
    std::uint64_t _sceneChanges = 0;
    bool _minimised = false;
    /// Wholly under other windows.
    bool _covered = false;
    /// How often the display shows a new picture, which is how often what animates on the screen moves.
    int _displayRate = 60;
    /// The window's size and place before it took the whole screen.
    std::optional<std::pair<Vec2i, Vec2i>> _windowed;
};

} // namespace Mevo
