#include "engine/window/window.h"

#include "engine/audio/audio_mixer.h"
#include "engine/engine.h"
#include "engine/graphics/backends/backend.h"
#include "engine/graphics/list/damage_tracker.h"
#include "engine/graphics/pictures/sdl.h"
#include "engine/graphics/scene/render_queue.h"
#include "engine/graphics/scene/screen.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/scene/scenes.h"
#include "engine/time/frame_demand.h"
#include "engine/window/cover_watch.h"
#include "engine/window/display_news.h"
#include "engine/window/input_events.h"

#include <SDL_image.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>

namespace Mevo {
namespace {

constexpr Vec2i MinimumSize{480, 320};
constexpr int DefaultFrameRate = 60;
/// A signal does not always wake the wait for events.
constexpr int MinimisedWaitMilliseconds = 200;
/// After a frame that took in input or news.
constexpr int SettlingFrames = 2;
/// Longer than this, what is due counts as never: the wait is for events alone.
constexpr double LongestSleepSeconds = 3600;
/// How often long work in a frame looks for a request to close: reading the events costs more than a model's load.
constexpr Uint64 QuitWatchMilliseconds = 20;
/// Blocks from this size on, which are pictures, go back to the system when freed instead of leaving holes in the heap.
constexpr int LargeBlockBytes = 512 << 10;
/// Setting the threshold above switches off the library's own choice of when to give the top of the heap back, which
/// would else shrink and grow it again in every frame.
constexpr int TrimThresholdBytes = 64 << 20;

/// While it exists, SIGINT and SIGTERM arrive as the same event as closing the window.
struct Video {
    Video() {
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        // Left to itself the library would settle for a driver that shows nothing.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, SDL_getenv("WAYLAND_DISPLAY") != nullptr ? "x11,wayland" : "x11",
                                SDL_HINT_DEFAULT);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Sdl::Fail("there is no display to open a window on");
        }
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    }
    ~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;
};

/// The event that ends a wait for news from another thread.
std::atomic<Uint32> wakeEvent = 0;

void PostWake() {
    SDL_Event event{.user = {.type = wakeEvent.load()}};
    SDL_PushEvent(&event);
}

} // namespace

struct Window::Native {
    Video video;
    Sdl::Owned<SDL_Window> window;
    std::unique_ptr<Backend> backend;
    DamageTracker damage;
    std::optional<CoverWatch> coverWatch;
    std::optional<DisplayNews> news;
};

Window::Window(Engine& engine, const std::string& title, Vec2i size, Drawing drawing)
    : _engine(engine), _native(std::make_unique<Native>()) {
    mallopt(M_MMAP_THRESHOLD, LargeBlockBytes);
    mallopt(M_TRIM_THRESHOLD, TrimThresholdBytes);
    // Hidden at first, because choosing a renderer may make the window anew.
    _native->window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                                           size.y,
                                           SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN));
    SDL_Window* window = _native->window.get();
    if (window == nullptr) {
        Sdl::Fail("cannot open a window");
    }
    _native->backend = OpenBackend(*window, drawing);
    _native->damage.SetRedrawsEdgeCuts(_native->backend->RedrawsEdgeCuts());

    if (const Sdl::Owned<SDL_Surface> icon{IMG_Load((engine.ContentFolder() / "icon.png").c_str())}) {
        SDL_SetWindowIcon(window, icon.get());
    }
    SDL_SetWindowMinimumSize(window, std::min(size.x, MinimumSize.x), std::min(size.y, MinimumSize.y));
    SDL_ShowWindow(window);
    SDL_StartTextInput();
    _native->coverWatch.emplace(*window);
    _native->news.emplace(*window);

    MeasureScreen();
    MeasureDisplayRate();
    if (float dpi = 0; SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), nullptr, &dpi, nullptr) == 0) {
        Screen::SetDpi(dpi);
    }
    _native->backend->WarmUp();
    Screen::SetBackend(_native->backend.get());
    AudioMixer::Instance().OpenDevice();
    if (wakeEvent == 0) {
        wakeEvent = SDL_RegisterEvents(1);
    }
    FrameDemand::SetWaker(&PostWake);
    _engine.SetQuitWatch([lastLook = Uint64{0}]() mutable {
        const Uint64 now = SDL_GetTicks64();
        if (now - lastLook < QuitWatchMilliseconds) {
            return false;
        }
        lastLook = now;
        // The request stays queued, for the main loop to end on as it always does.
        SDL_PumpEvents();
        return SDL_HasEvent(SDL_QUIT) == SDL_TRUE;
    });
}

Window::~Window() {
    if (Engine::IsRunning()) {
        Screen::SetBackend(nullptr);
    }
    FrameDemand::SetWaker(nullptr);
    _engine.SetQuitWatch(nullptr);
}

Drawing Window::UsedDrawing() const {
    return _native->backend->OnGraphicsCard() ? Drawing::GraphicsCard : Drawing::Processor;
}

bool Window::IsFullscreen() const {
    return (SDL_GetWindowFlags(_native->window.get()) & SDL_WINDOW_FULLSCREEN) != 0;
}

Vec2i Window::Size() const {
    Vec2i size{};
    SDL_GetWindowSize(_native->window.get(), &size.x, &size.y);
    return size;
}

bool Window::HandleWindowKey(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) {
        return false;
    }
    const SDL_Keycode key = event.key.keysym.sym;
    const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
    if (key != SDLK_F11 && !(alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
        return false;
    }
    if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
        ToggleFullscreen();
    }
    return true;
}

void Window::ToggleFullscreen() {
    SDL_Window* window = _native->window.get();
    if (!IsFullscreen()) {
        Vec2i place{};
        SDL_GetWindowPosition(window, &place.x, &place.y);
        _windowed.emplace(Size(), place);
        if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            Log::Warning("The window cannot take the whole screen: {}", SDL_GetError());
            _windowed.reset();
        }
    } else if (SDL_SetWindowFullscreen(window, 0) != 0) {
        Log::Warning("The window cannot leave the whole screen: {}", SDL_GetError());
    } else if (const auto windowed = std::exchange(_windowed, std::nullopt)) {
        // Not every desktop gives the window its size back by itself.
        SDL_SetWindowSize(window, windowed->first.x, windowed->first.y);
        SDL_SetWindowPosition(window, windowed->second.x, windowed->second.y);
    }
    MeasureScreen();
    MeasureDisplayRate();
    _mustRedraw = true;
}

void Window::MeasureDisplayRate() {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(_native->window.get());
    _displayRate = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
                       ? mode.refresh_rate
                       : DefaultFrameRate;
    FrameDemand::SetDisplayRate(_displayRate);
}

int Window::Run() {
    while (!_engine.IsQuitRequested()) {
        RunFrame();
    }
    _engine.Quit();
    return _engine.ExitCode();
}

void Window::RunFrame() {
    bool busy = false;
    // The wait has the library read the display's events itself. Otherwise what other threads sent is queued
    // already, and the display's events are read only where it has told of any.
    if (_engine.IsPaused()) {
        SDL_WaitEventTimeout(nullptr, MinimisedWaitMilliseconds);
    } else if (_native->news->Came(SDL_GetTicks64())) {
        SDL_PumpEvents();
    }
    for (SDL_Event event; SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;) {
        Handle(event);
        // News from another thread starts what asks for its own frames; the display's own events come with others.
        busy = busy || (event.type != wakeEvent && event.type != SDL_SYSWMEVENT);
    }
    if (_engine.IsPaused() || _engine.IsQuitRequested()) {
        return;
    }
    MeasureScreen();
    _frameStart = std::chrono::steady_clock::now();
    _engine.Step();
    // A frame cut short leaves the kept picture neither the last nor this one: the next is drawn whole.
    if (!Log::Guarded([this] { Show(); })) {
        _mustRedraw = true;
    }
    WaitForNextFrame(busy);
}

void Window::Show() {
    auto& queue = Engine::State<RenderQueue>();
    const DrawList& list = queue.BuildFrame();
    const Color background = RenderQueue::Background();
    Backend& backend = *_native->backend;
    // What a scene that came or went drew is not what the frames to come draw.
    if (const std::uint64_t changes = Scenes::Changes(); changes != _sceneChanges) {
        _sceneChanges = changes;
        backend.Outdate();
    }
    backend.Load(list);
    FrameDamage damage =
        _native->damage.Compare(list, background, queue.WorldView(), queue.WorldOffset(), backend.PageStates());
    if (_fullRedraw || std::exchange(_mustRedraw, false)) {
        damage = FrameDamage{};
    }
    // A back-end may draw even with nothing damaged: what takes the pages that have come draws the frame whole.
    if (!backend.ShowFrame(list, background, damage)) {
        ++_heldBack;
    }
    if (backend.WantsNextFrame()) {
        FrameDemand::RequestNextFrame();
    }
}

void Window::Handle(const SDL_Event& event) {
    if (event.type == wakeEvent) {
        return;
    }
    switch (event.type) {
    case SDL_QUIT: _engine.RequestQuit(); break;
    case SDL_WINDOWEVENT:
        // Another window's, such as one that covers this.
        if (event.window.windowID == 0 || event.window.windowID == SDL_GetWindowID(_native->window.get())) {
            HandleWindowEvent(event.window.event);
        }
        break;
    case SDL_SYSWMEVENT:
        if (const std::optional<bool> covered = _native->coverWatch->Read(event)) {
            SetHidden(_minimised, *covered);
        }
        break;
    case SDL_RENDER_DEVICE_RESET:
    case SDL_RENDER_TARGETS_RESET:
        _native->backend->Forget();
        _mustRedraw = true;
        break;
    default:
        if (!HandleWindowKey(event)) {
            QueueInputEvent(event, _desktopSize);
        }
        break;
    }
}

void Window::HandleWindowEvent(int kind) {
    switch (kind) {
    case SDL_WINDOWEVENT_MINIMIZED: SetHidden(true, _covered); break;
    // Shown anew, the display tells again whether it is covered.
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN: SetHidden(false, false); break;
    case SDL_WINDOWEVENT_DISPLAY_CHANGED: MeasureDisplayRate(); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: MeasureScreen(); [[fallthrough]];
    case SDL_WINDOWEVENT_EXPOSED: _mustRedraw = true; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: _engine.SetFocused(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        Input::QueueCancelTouches();
        _engine.SetFocused(false);
        break;
    default: break;
    }
}

void Window::SetHidden(bool minimised, bool covered) {
    _mustRedraw = true;
    _minimised = minimised;
    _covered = covered;
    AudioMixer::Instance().SetPaused(minimised || covered);
    _engine.SetPaused(minimised || covered);
}

void Window::MeasureScreen() {
    Vec2i size{};
    SDL_GetWindowSize(_native->window.get(), &size.x, &size.y);
    _desktopSize = glm::max(size, Vec2i(1));
    size = _native->backend->OutputSize();
    Screen::SetSize(size.x, size.y);
}

void Window::WaitForNextFrame(bool busy) {
    using Clock = std::chrono::steady_clock;
    const int target = FrameClock::TargetFrameRate() > 0 ? FrameClock::TargetFrameRate() : DefaultFrameRate;
    // The game's own rate bounds what it moves of itself; what animates on the screen keeps to the display's.
    const int rate = FrameDemand::WantsDisplayRate() ? std::max(target, _displayRate) : target;
    // Counted from the last deadline, so that oversleeping does not add up; but a late frame is not made up for.
    _nextFrame = std::max(_nextFrame + std::chrono::nanoseconds(std::chrono::seconds(1)) / rate, Clock::now());
    if (busy) {
        _settlingFrames = SettlingFrames;
    }
    const double dueIn = FrameDemand::SecondsToNextFrame();
    if (dueIn <= 0 || _settlingFrames > 0) {
        _settlingFrames = std::max(_settlingFrames - 1, 0);
        std::this_thread::sleep_until(_nextFrame);
        return;
    }
    // The rate still bounds how soon the next frame comes.
    const Clock::time_point due =
        dueIn < LongestSleepSeconds
            ? std::max(_frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(dueIn)),
                       _nextFrame)
            : Clock::time_point::max();
    std::this_thread::sleep_until(_nextFrame);
    for (Clock::time_point now = Clock::now(); now < due; now = Clock::now()) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(due - now).count();
        if (SDL_WaitEventTimeout(nullptr, int(std::min<std::int64_t>(left, MinimisedWaitMilliseconds))) != 0) {
            // What the display tells of the back-end's own asking, as that it has read a frame, wakes nothing.
            SDL_FilterEvents([](void* backend,
                                SDL_Event* event) { return static_cast<Backend*>(backend)->OwnsEvent(*event) ? 0 : 1; },
                             _native->backend.get());
            if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
                break;
            }
        }
        if (_engine.IsQuitRequested()) {
            break;
        }
    }
    const Clock::time_point woke = Clock::now();
    _engine.Slept(std::chrono::duration<double>(woke - _nextFrame).count());
    _nextFrame = woke;
}

} // namespace Mevo
