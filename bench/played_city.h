// The whole game on a generated city at 1280x720 (or the size `./benchmark --window` gives), with or without the real
// window, and the means to measure it.
#pragma once

#include "app/support/game_test.h"
#include "engine/window/window.h"
#include "generated_city.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <optional>

namespace Mevo {

/// What the calling thread has used, which leaves out waits and most of what else loads the machine.
double ThreadMilliseconds();
double WallMilliseconds();
/// With a share of 0.5, the median.
double Percentile(std::vector<double> samples, double share);

struct CitiesFirst {
    CitiesFirst() { GenerateCities(); }
};

class PlayedCity : CitiesFirst, public GameTest {
public:
    enum class Display { None, Window };

    /// Nothing runs before Start.
    explicit PlayedCity(CitySize size, Display display = Display::None);

    /// Does what `main` does, and goes on to the welcome screen.
    void Start();
    /// From the welcome screen, into a town whose mayor is past the tutorials unless `withTutorials`.
    void GoToIsland();
    /// Until a change of scene has begun and ended.
    void FollowSceneChange();

    /// In the window a whole frame, with the wait for the next. Else the game's own work: all but the rasterising.
    void Frame();
    void Frames(int count);
    /// In the window, the frames of this many milliseconds of the wall clock however few the game asks for, which
    /// may be none; without it, one. Returns how many there were.
    int FramesFor(double milliseconds);

    /// Moves the view to where the buildings stand closest.
    void GoDowntown();
    /// Zooms fully out and puts a finger down, which from then on drags the view round in a circle at every frame.
    void StartPanning();
    /// Zooms fully out, and from then on turns the wheel in the middle of the window, a notch every tenth of a second,
    /// zooming in for a second and out again for the next.
    void StartZooming();
    /// The wheel stops turning.
    void StopZooming() { _zoomFrame.reset(); }

    /// Null without the window.
    Window* TheWindow() { return _window ? &*_window : nullptr; }

    /// Without the window, the main thread's time in building the last frame's draw list.
    double buildMilliseconds = 0;
    /// Lets the game in the window run ahead of real time.
    double skippedSecondsPerFrame = 0;

    using GameTest::player;
    using GameTest::Popups;
    using GameTest::TheDravona;
    using GameTest::TheGame;
    using GameTest::withTutorials;

private:
    void TestBody() override {}
    /// Zooms fully out, then begins to move the view with `start`, and makes sure that it moves.
    void StartMoving(const std::function<void()>& start);

    Display _display;
    std::optional<Window> _window;
    double _lastFrameAt = 0;
    std::optional<float> _panAngle;
    std::optional<int> _zoomFrame;
};

/// Skips the benchmark when there is none.
bool HasDisplay(benchmark::State& state);

} // namespace Mevo
