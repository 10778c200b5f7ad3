/*
 * Plays the game frame by frame, through a real window or without one, and supplies the clocks
 * that time it. Start must come first, then GoToIsland, and only then the calls that move the
 * view. Those only set `_panAngle` or `_zoomFrame`; Frame reads both at every call and queues the
 * matching input before it runs the game.
 */
#include "played_city.h"

#include "app/start_game.h"
#include "engine/graphics/scene/render_queue.h"
#include "engine/graphics/scene/screen.h"
#include "engine/scene/scenes.h"
#include "game/island/island.h"
#include "session/scenes/loader.h"
#include "session/support/skip_tutorials.h"
#include "world/camera/camera_operator_2d_view.h"

#include <SDL2/SDL_events.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <thread>

namespace Mevo {

namespace {

/// 1280x720, or what TARNHOLM_BENCH_WINDOW says ("1920x1080").
Vec2i WindowSize() {
    // Read once, at the first call; a later change of the variable has no effect.
    static const Vec2i size = [] {
        Vec2i asked{1280, 720};
        if (const char* text = std::getenv("TARNHOLM_BENCH_WINDOW"))
            if (std::sscanf(text, "%dx%d", &asked.x, &asked.y) != 2 || asked.x <= 0 || asked.y <= 0)
                throw std::runtime_error("TARNHOLM_BENCH_WINDOW is a size such as 1920x1080.");
        return asked;
    }();
    return size;
}
constexpr float PanRadius = 200;
// 10 pixels a frame along the circle, and about 126 frames for a full turn.
constexpr float PanRadiansPerFrame = 0.05f;
/// At 60 frames a second, a notch every tenth of a second, each way for a second: about as far as the zoom goes.
constexpr int FramesANotch = 6;
constexpr int FramesEachWay = 60;

// Angle 0 is the middle of the window, and the circle lies to its left: at 1280x720 it goes from
// (640, 360) as far as (240, 360).
Vec2 FingerAt(float angle) {
    return Vec2(WindowSize()) / 2.0f + Vec2(std::cos(angle) - 1, std::sin(angle)) * PanRadius;
}

double Milliseconds(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return double(time.tv_sec) * 1e3 + double(time.tv_nsec) / 1e6;
}

} // namespace

// Only differences between two readings on the same thread mean anything.
double ThreadMilliseconds() {
    return Milliseconds(CLOCK_THREAD_CPUTIME_ID);
}

double WallMilliseconds() {
    return Milliseconds(CLOCK_MONOTONIC);
}

// Sorts its own copy, so the caller's order stays. The position is rounded down: of 12 samples, a
// share of 0.5 gives 5.5 and so the sixth smallest. There must be at least one sample, since the
// size less one would wrap round.
double Percentile(std::vector<double> samples, double share) {
    std::ranges::sort(samples);
    return samples.at(std::size_t(share * double(samples.size() - 1)));
}

bool HasDisplay(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) state.SkipWithError("needs a display; ./benchmark provides one");
    return !state.error_occurred();
}

// CitiesFirst stands before GameTest among the bases, so the cities are generated before GameTest
// is set up, as GenerateCities allows no other engine to be running.
PlayedCity::PlayedCity(CitySize size, Display display) : _display(display) {
    frameSeconds = 1.0 / 60;
    CopyCity(size, setup.dataFolder);
}

void PlayedCity::Start() {
    // The window is made from `*engine`, so one left by an earlier Start goes before the relaunch,
    // and the new one comes after it.
    _window.reset();
    Relaunch();
    if (_display == Display::Window)
        _window.emplace(*engine, "Tarnholm", WindowSize());
    else
        Screen::SetSize(WindowSize().x, WindowSize().y);
    // Without this the first frame in the window would advance the game by the whole reading of
    // the monotonic clock.
    _lastFrameAt = WallMilliseconds();
    StartGame(configuration);
    FollowSceneChange();
}

void PlayedCity::GoToIsland() {
    if (!withTutorials) SkipTutorials(TheDravona());
    player.Tap("PlayButton");
    FollowSceneChange();
}

void PlayedCity::FollowSceneChange() {
    const double deadline = WallMilliseconds() + 30'000;
    // Waits for loading to begin before waiting for its end; the second wait alone would be over
    // at once if loading had not begun yet. Both share the one deadline.
    for (const bool loading : {true, false}) {
        while (Loader::IsLoading() != loading) {
            if (WallMilliseconds() > deadline) throw std::runtime_error("The scene does not change.");
            Frame();
        }
    }
}

void PlayedCity::Frame() {
    if (_panAngle) {
        // The angle grows before it is used, so the first move already leaves the pressed point,
        // by about 10 pixels.
        const Vec2 at = FingerAt(*_panAngle += PanRadiansPerFrame);
        if (_window) {
            // As the system tells of a real drag, so that the loop sees input as it does then.
            SDL_Event moved{.motion = {.type = SDL_MOUSEMOTION,
                                       .state = SDL_BUTTON_LMASK,
                                       .x = static_cast<Sint32>(std::lround(at.x)),
                                       .y = static_cast<Sint32>(std::lround(at.y))}};
            SDL_PushEvent(&moved);
        } else {
            Input::QueueTouchMove(Input::MouseFingerId, at);
        }
    }
    // The count is raised before the direction is chosen. Notches fall at counts 0, 6 and so on to
    // 54, ten with +1, then from 60 to 114 ten with -1.
    if (_zoomFrame && (*_zoomFrame)++ % FramesANotch == 0)
        Input::QueueWheel(Vec2(WindowSize()) / 2.0f, *_zoomFrame / FramesEachWay % 2 == 0 ? 1.0f : -1.0f);
    if (_window) {
        const double now = WallMilliseconds();
        // The game's clock follows the real time since the last frame, turned from milliseconds
        // into seconds.
        clock->Advance((now - std::exchange(_lastFrameAt, now)) / 1000 + skippedSecondsPerFrame);
        _window->RunFrame();
    } else {
        Step();
        const double start = ThreadMilliseconds();
        Engine::State<RenderQueue>().BuildFrame();
        buildMilliseconds = ThreadMilliseconds() - start;
    }
}

void PlayedCity::Frames(int count) {
    for (int frame = 0; frame < count; ++frame) Frame();
}

int PlayedCity::FramesFor(double milliseconds) {
    if (!_window) {
        Frame();
        return 1;
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(milliseconds);
    // Ends a wait that would last beyond the end.
    const std::jthread alarm([end] {
        // The thread is joined when the function returns, so that is never before `end`. A frame
        // begun just before `end` still finishes and is counted.
        std::this_thread::sleep_until(end);
        SDL_Event event{.user = {.type = SDL_USEREVENT}};
        SDL_PushEvent(&event);
    });
    int frames = 0;
    for (; std::chrono::steady_clock::now() < end; ++frames) Frame();
    return frames;
}

void PlayedCity::GoDowntown() {
    Island& island = TheGame().Island();
    // Compares every building with every other, so the cost grows with the square of their number.
    // The town must have at least one.
    const auto downtown = std::ranges::max(island.Buildings(), {}, [&island](const auto& centre) {
        return island.GetBuildingCount(
            [&](const Building& each) { return each.Area().Center().DistanceTo(centre->Area().Center()) < 20; });
    });
    island.CameraOperator().JumpTo(downtown->Area().Center());
}

void PlayedCity::StartMoving(const std::function<void()>& start) {
    Frames(10);
    while (Popups().IsShowingPopup()) Popups().CloseCurrentPopup();
    auto& camera = *Scenes::FindComponent<CameraOperator2DView>();
    camera.SetLevelOfDetail(CameraOperator2DView::Settings().minZoom);
    Frames(30);

    // Noted only after the zoom out has had 30 frames to settle, or that change could pass for the
    // movement checked below.
    const Vec2 place = camera.CameraWorldPosition();
    const float size = camera.LevelOfDetail();
    start();
    // Short of a full circle and of the wheel's turning back: the finger is at angle 1.5, or five
    // notches have gone the same way.
    Frames(30);
    if (camera.CameraWorldPosition() == place && camera.LevelOfDetail() == size)
        throw std::runtime_error("Neither the finger nor the wheel moves the view.");
}

void PlayedCity::StartPanning() {
    StartMoving([this] {
        // The finger goes down where the circle starts, before Frame queues any move.
        player.Press(FingerAt(0));
        _panAngle = 0;
    });
}

void PlayedCity::StartZooming() {
    StartMoving([this] { _zoomFrame = 0; });
}

} // namespace Mevo
