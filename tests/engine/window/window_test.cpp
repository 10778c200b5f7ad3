#include "engine/window/window.h"

#include "engine/graphics/backends/x_library.h"
#include "engine/graphics/list/draw_list.h"
#include "engine/graphics/scene/renderer.h"
#include "engine/graphics/scene/screen.h"
#include "engine/input/clipboard.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/support/engine_test.h"
#include "engine/support/x_display.h"
#include "engine/time/frame_clock.h"
#include "engine/time/frame_demand.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <X11/keysym.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace Mevo {
namespace {

/// A window of the driver that shows nothing, and so also of the software renderer.
class Windows : public EngineTest {
protected:
    Windows() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "none", 1);
        // A job in the background inherits an ignored SIGINT, which the window would respect.
        std::signal(SIGINT, SIG_DFL);
        window.emplace(*engine, "Test", Vec2i(200, 100));
        window->RunFrame();
    }
    ~Windows() override {
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
    }

    void Send(SDL_Event event) {
        SDL_PushEvent(&event);
        window->RunFrame();
    }
    void Send(SDL_WindowEventID kind) {
        Send({.window = {.type = SDL_WINDOWEVENT, .event = static_cast<Uint8>(kind)}});
    }

    /// How long a round of the loop took, with news from another thread after `news` at the latest, unless the round
    /// ends first; `came` tells whether the news was sent.
    std::chrono::duration<double> RunFrameWithNewsAfter(std::chrono::milliseconds news,
                                                        std::atomic<bool>* came = nullptr) {
        const auto start = std::chrono::steady_clock::now();
        std::mutex lock;
        std::condition_variable_any ended;
        std::jthread other([&, news](const std::stop_token& stop) {
            std::unique_lock held(lock);
            if (ended.wait_for(held, stop, news, [] { return false; })) return;
            if (stop.stop_requested()) return;
            if (came) *came = true;
            FrameDemand::Wake();
        });
        window->RunFrame();
        const auto took = std::chrono::steady_clock::now() - start;
        other.request_stop();
        return took;
    }

    std::optional<Window> window;
};

struct Waiter : Component {
    Routine Wait(Mevo::Wait wait) { co_await wait; }
};

TEST_F(Windows, WithNothingDueTheLoopSleepsUntilNewsOrWhatIsDueNext) {
    using namespace std::chrono_literals;
    // The opening's events have a few frames at the rate after them.
    for (int round = 0; round < 4 && RunFrameWithNewsAfter(300ms) < 250ms; ++round) {
    }
    const auto frames = FrameClock::FrameCount();
    EXPECT_GE(RunFrameWithNewsAfter(300ms), 250ms) << "with nothing due, it waits for the news";
    EXPECT_EQ(FrameClock::FrameCount(), frames + 1);

    // The news would come only after a minute, and only so that a loop that slept on would not hang the test.
    auto& waiter = SceneObject::Create("Waiter").Add<Waiter>();
    waiter.StartRoutine(waiter.Wait(RealSeconds(0.4)));
    std::atomic<bool> newsCame = false;
    const auto slept = RunFrameWithNewsAfter(60'000ms, &newsCame);
    EXPECT_GE(slept, 0.35s);
    EXPECT_FALSE(newsCame) << "the routine's wait ends the sleep";
}

TEST_F(Windows, MinimisingPausesTheFramesAndFocusIsPassedOn) {
    const auto frames = FrameClock::FrameCount();
    Send(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_FALSE(engine->IsFocused());
    Send(SDL_WINDOWEVENT_MINIMIZED);
    Send(SDL_WINDOWEVENT_EXPOSED);
    EXPECT_TRUE(engine->IsPaused());
    EXPECT_EQ(FrameClock::FrameCount(), frames + 1);
    Send(SDL_WINDOWEVENT_RESTORED);
    EXPECT_FALSE(engine->IsPaused());
    EXPECT_EQ(FrameClock::FrameCount(), frames + 2);
}

TEST_F(Windows, AFrameThatChangesNothingIsHeldBackUnlessTheWindowLostItsPicture) {
    auto held = window->HeldBackFrames();
    window->RunFrame();
    EXPECT_EQ(window->HeldBackFrames(), ++held) << "nothing changed since the first frame";
    const SDL_Event deviceLost{.type = SDL_RENDER_DEVICE_RESET};
    const SDL_Event targetsLost{.type = SDL_RENDER_TARGETS_RESET};
    const auto windowEvent = [](SDL_WindowEventID kind) {
        return SDL_Event{.window = {.type = SDL_WINDOWEVENT, .event = static_cast<Uint8>(kind)}};
    };
    for (const auto& [what, event] : {std::pair("exposed", windowEvent(SDL_WINDOWEVENT_EXPOSED)),
                                      {"resized", windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED)},
                                      {"shown", windowEvent(SDL_WINDOWEVENT_SHOWN)},
                                      {"device lost", deviceLost},
                                      {"targets lost", targetsLost}}) {
        held = window->HeldBackFrames();
        Send(event);
        EXPECT_EQ(window->HeldBackFrames(), held) << what << " must draw the frame whole";
        window->RunFrame();
        EXPECT_EQ(window->HeldBackFrames(), held + 1) << "the frame after " << what;
    }
    held = window->HeldBackFrames();
    Send(SDL_WINDOWEVENT_MINIMIZED);
    Send(SDL_WINDOWEVENT_RESTORED);
    EXPECT_EQ(window->HeldBackFrames(), held) << "restored, the window is drawn whole";
}

TEST_F(Windows, TheMouseFingersAndKeysReachTheGameWithYUp) {
    EXPECT_EQ(Screen::Size(), Vec2(200, 100));
    Send({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_X1}});
    Send({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .x = 50, .y = 25}});
    Send({.tfinger = {.type = SDL_FINGERDOWN, .fingerId = 7, .x = 0.5f, .y = 0.75f}});
    ASSERT_EQ(Input::Touches().size(), 2);
    EXPECT_EQ(Input::Touches()[0].position, Vec2(50, 75));
    EXPECT_EQ(Input::Touches()[1].position, Vec2(100, 25));

    Send({.key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_ESCAPE}}});
    EXPECT_TRUE(Input::KeyDown(KeyCode::Escape));
    Send({.key = {.type = SDL_KEYDOWN, .repeat = 1, .keysym = {.sym = SDLK_ESCAPE}}});
    EXPECT_FALSE(Input::KeyDown(KeyCode::Escape)) << "holding the key must not close one popup after another";

    // The desktop's quit keys, also on a keyboard whose Q lies where the A of others does; held, neither they nor the
    // confirming key answer one question after another.
    const auto stroke = [&](SDL_Keycode sym, Uint16 mod, SDL_Scancode place = SDL_SCANCODE_UNKNOWN, Uint8 repeat = 0) {
        Send({.key = {.type = SDL_KEYDOWN, .repeat = repeat, .keysym = {.scancode = place, .sym = sym, .mod = mod}}});
    };
    for (const auto& [sym, mod, place, code] :
         std::initializer_list<std::tuple<SDL_Keycode, Uint16, SDL_Scancode, KeyCode>>{
             {SDLK_q, KMOD_LCTRL, SDL_SCANCODE_Q, KeyCode::Quit},
             {SDLK_w, KMOD_RCTRL, SDL_SCANCODE_W, KeyCode::Quit},
             {SDLK_q, KMOD_LCTRL, SDL_SCANCODE_A, KeyCode::Quit},
             {SDLK_RETURN, KMOD_NONE, SDL_SCANCODE_RETURN, KeyCode::Return},
             {SDLK_KP_ENTER, KMOD_NONE, SDL_SCANCODE_KP_ENTER, KeyCode::Return}}) {
        stroke(sym, mod, place);
        EXPECT_TRUE(Input::KeyDown(code)) << SDL_GetKeyName(sym) << " with " << mod;
        stroke(sym, mod, place, 1);
        EXPECT_FALSE(Input::KeyDown(code)) << SDL_GetKeyName(sym) << " held";
    }
    stroke(SDLK_q, KMOD_NONE, SDL_SCANCODE_A);
    EXPECT_TRUE(Input::KeyDown(KeyCode::A)) << "without Ctrl, the key in the place of A";

    Clipboard::SetText("Grüße");
    EXPECT_EQ(Clipboard::Text(), "Grüße");
}

TEST_F(Windows, EveryMouseButtonDragsAndTheKeysForTheViewAreHeld) {
    const auto button = [&](Uint32 type, Uint8 which, int x) {
        Send({.button = {.type = type, .button = which, .x = x, .y = 50}});
    };
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 20);
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 20);
    Send({.motion = {.type = SDL_MOUSEMOTION, .x = 60, .y = 50}});
    ASSERT_EQ(Input::Touches().size(), 2);
    EXPECT_EQ(Input::Touches()[0].fingerId, Input::RightMouseFingerId);
    EXPECT_EQ(Input::Touches()[1].fingerId, Input::MiddleMouseFingerId);
    for (const Touch& touch : Input::Touches()) EXPECT_LT(glm::distance(touch.position, Vec2(60, 50)), 1e-3f);
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 60);
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 60);
    window->RunFrame();
    EXPECT_TRUE(Input::Touches().empty());

    const auto key = [&](Uint32 type, SDL_Keycode sym, SDL_Scancode place = SDL_SCANCODE_UNKNOWN) {
        Send({.key = {.type = type, .keysym = {.scancode = place, .sym = sym}}});
    };
    // On a keyboard whose letters lie otherwise, the keys in the places of W, A, S and D still move the view.
    const std::initializer_list<std::tuple<SDL_Keycode, SDL_Scancode, KeyCode>> keys{
        {SDLK_UP, SDL_SCANCODE_UP, KeyCode::Up},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, KeyCode::Down},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, KeyCode::Left},
        {SDLK_RIGHT, SDL_SCANCODE_RIGHT, KeyCode::Right},
        {SDLK_z, SDL_SCANCODE_W, KeyCode::W},
        {SDLK_q, SDL_SCANCODE_A, KeyCode::A},
        {SDLK_s, SDL_SCANCODE_S, KeyCode::S},
        {SDLK_d, SDL_SCANCODE_D, KeyCode::D},
        {SDLK_EQUALS, SDL_SCANCODE_EQUALS, KeyCode::Plus},
        {SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, KeyCode::Plus},
        {SDLK_MINUS, SDL_SCANCODE_MINUS, KeyCode::Minus},
        {SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, KeyCode::Minus},
        {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, KeyCode::PageUp},
        {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, KeyCode::PageDown},
        {SDLK_HOME, SDL_SCANCODE_HOME, KeyCode::Home},
    };
    for (const auto& [sym, place, code] : keys) {
        key(SDL_KEYDOWN, sym, place);
        EXPECT_TRUE(Input::KeyDown(code)) << SDL_GetKeyName(sym);
        window->RunFrame();
        EXPECT_TRUE(Input::KeyHeld(code)) << SDL_GetKeyName(sym);
        key(SDL_KEYUP, sym, place);
        EXPECT_FALSE(Input::KeyHeld(code)) << SDL_GetKeyName(sym);
    }
    key(SDL_KEYDOWN, SDLK_RIGHT, SDL_SCANCODE_RIGHT);
    Send(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_FALSE(Input::KeyHeld(KeyCode::Right)) << "a key let go in another window";
}

TEST_F(Windows, F11AndAltEnterTakeTheWholeScreenAndGiveTheWindowItsSizeBack) {
    const auto stroke = [&](SDL_Keycode sym, Uint16 mod) {
        for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP})
            Send({.key = {.type = type, .keysym = {.sym = sym, .mod = mod}}});
    };
    for (const auto& [sym, mod] :
         {std::pair(SDLK_F11, KMOD_NONE), {SDLK_RETURN, KMOD_LALT}, {SDLK_KP_ENTER, KMOD_RALT}}) {
        SCOPED_TRACE(SDL_GetKeyName(sym));
        stroke(sym, mod);
        EXPECT_TRUE(window->IsFullscreen());
        EXPECT_EQ(Screen::Size(), Vec2(window->Size())) << "the game lays itself out for the whole screen";
        EXPECT_FALSE(Input::KeyDown(KeyCode::Return)) << "the window's own key answers no question";
        stroke(sym, mod);
        EXPECT_FALSE(window->IsFullscreen());
        EXPECT_EQ(window->Size(), Vec2i(200, 100));
        EXPECT_EQ(Screen::Size(), Vec2(200, 100));
    }
}

/// Asks for frames until that much real time has passed, counting them.
struct Animation : Component {
    void OnFrame() override {
        // Afterwards a frame now and then, so that the loop does not wait for news that never come.
        if (std::chrono::steady_clock::now() >= end) return FrameDemand::RequestFrameIn(0.05);
        ++frames;
        if (smooth)
            FrameDemand::RequestSmoothFrame();
        else
            FrameDemand::RequestNextFrame();
    }
    std::chrono::steady_clock::time_point end;
    bool smooth = false;
    int frames = 0;
};

TEST_F(Windows, WhatAnimatesOnTheScreenMovesAtTheDisplaysRateAndTheRestAtTheGamesOwn) {
    FrameClock::SetTargetFrameRate(30);
    const auto count = [&](bool smooth) {
        auto& animation = SceneObject::Create("Animation").Add<Animation>();
        animation.smooth = smooth;
        animation.end = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
        while (std::chrono::steady_clock::now() < animation.end) window->RunFrame();
        return animation.frames;
    };
    const int own = count(false), smooth = count(true);
    // About 12 frames at 30 a second, and 24 at the dummy display's 60, less what a busy machine oversleeps.
    EXPECT_LE(own, 14);
    EXPECT_GE(smooth, 18);
}

TEST_F(Windows, WithoutAGraphicsCardTheEngineDrawsUnlessOpenGlIsAskedFor) {
    EXPECT_EQ(window->UsedDrawing(), Drawing::Processor);
    for (const auto& [asked, variable, used] : {std::tuple(Drawing::GraphicsCard, "", Drawing::GraphicsCard),
                                                {Drawing::Automatic, "graphics-card", Drawing::GraphicsCard},
                                                {Drawing::Processor, "graphics-card", Drawing::Processor},
                                                {Drawing::Automatic, "processor", Drawing::Processor}}) {
        window.reset();
        Relaunch();
        setenv("TARNHOLM_DRAWING", variable, 1);
        window.emplace(*engine, "Test", Vec2i(200, 100), asked);
        unsetenv("TARNHOLM_DRAWING");
        EXPECT_EQ(window->UsedDrawing(), used) << variable;
        const auto frames = FrameClock::FrameCount();
        window->RunFrame();
        EXPECT_EQ(FrameClock::FrameCount(), frames + 1);
    }
}

/// The left half of the screen red.
class RedHalf : public Renderer {
public:
    RedHalf() { SetSpace(RenderSpace::Screen); }
    Rect Bounds() const override { return {}; }
    void Draw(DrawList& list) override { list.AddRect({{0, 0}, {100, 100}}, Affine(), {1, 0, 0, 1}); }
    bool DrawsDescendants() const override { return true; }
};

TEST_F(Windows, ACaptureIsDrawnByTheBackEndThatDrawsTheWindow) {
    for (const Drawing drawing : {Drawing::Processor, Drawing::GraphicsCard}) {
        window.reset();
        Relaunch();
        window.emplace(*engine, "Test", Vec2i(200, 100), drawing);
        ASSERT_EQ(window->UsedDrawing(), drawing);
        SceneObject::Create("Red").Add<RedHalf>();
        window->RunFrame();
        const Bitmap picture = Screen::Capture();
        ASSERT_EQ(picture.Width(), Screen::Width());
        ASSERT_EQ(picture.Height(), Screen::Height());
        const Pixel left = picture.At(50, 50);
        const Pixel right = picture.At(150, 50);
        EXPECT_EQ(std::tuple(left.r, left.g, left.b, left.a), std::tuple(255, 0, 0, 255)) << int(drawing);
        EXPECT_NE(std::tuple(right.r, right.g, right.b), std::tuple(255, 0, 0)) << int(drawing);
    }
}

/// A window on an X display of its own, where other windows can cover it.
class CoveredWindows : public EngineTest {
protected:
    OwnXDisplay display{{640, 480}};
    CoveredWindows() {
        window.emplace(*engine, "Test", Vec2i(200, 100));
        _probe = SDL_CreateWindow("Probe", 0, 0, 1, 1, SDL_WINDOW_HIDDEN);
        EXPECT_NE(_probe, nullptr);
        window->RunFrame();
    }
    ~CoveredWindows() override {
        SDL_DestroyWindow(_probe);
        window.reset();
    }

    /// Whether the game rests once the display has had its say: a round trip to the display brings every event that
    /// what was asked of it before caused, and the next rounds of the loop read them.
    bool Rests() {
        OwnXDisplay::Sync(*_probe);
        // With nothing due, a round of the loop waits for news.
        const std::jthread news([](const std::stop_token& stop) {
            while (!stop.stop_requested()) {
                FrameDemand::Wake();
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
        for (int round = 0; round < 3; ++round) window->RunFrame();
        return engine->IsPaused();
    }

    std::optional<Window> window;

private:
    /// Never shown: only the way to the display that every window of the library shares.
    SDL_Window* _probe = nullptr;
};

TEST_F(CoveredWindows, RestAsMinimisedOnesUntilSomeOfThemShows) {
    ASSERT_FALSE(Rests());
    // Without a window manager, a window goes where it is put and on top.
    SDL_Window* cover = SDL_CreateWindow("Cover", 0, 0, 640, 480, SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN);
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(Rests()) << "wholly covered";
    const auto frames = FrameClock::FrameCount();
    window->RunFrame();
    EXPECT_EQ(FrameClock::FrameCount(), frames);

    SDL_SetWindowPosition(cover, 400, 0);
    EXPECT_FALSE(Rests()) << "a part shows";
    SDL_SetWindowPosition(cover, 0, 0);
    EXPECT_TRUE(Rests());
    SDL_DestroyWindow(cover);
    EXPECT_FALSE(Rests()) << "uncovered";
}

/// Changes a pixel in every frame, so that each is sent to the display and the display tells when it has read it.
class Blinker : public Renderer {
public:
    Blinker() { SetSpace(RenderSpace::Screen); }
    Rect Bounds() const override { return {}; }
    void Draw(DrawList& list) override {
        list.AddRect({{0, 0}, {4, 4}}, Affine(), {float(FrameClock::FrameCount() % 2), 0, 1, 1});
    }
    bool DrawsDescendants() const override { return true; }
};

/// A window on an X display of its own, drawing a new frame in every round, and another client of the display that
/// does to it what a desktop and a player do.
class WindowsOnADisplay : public EngineTest {
protected:
    OwnXDisplay display{{640, 480}};
    WindowsOnADisplay() {
        window.emplace(*engine, "Events", Vec2i(200, 100));
        for (Uint32 id = 1; id < 100 && sdlWindow == nullptr; ++id) {
            SDL_Window* each = SDL_GetWindowFromID(id);
            if (each != nullptr && std::string(SDL_GetWindowTitle(each)) == "Events") sdlWindow = each;
        }
        EXPECT_NE(sdlWindow, nullptr);
        const std::optional<XWindow> x = XWindowOf(*sdlWindow);
        EXPECT_TRUE(x);
        game = x ? x->window : 0;
        other = XFunction<decltype(&XOpenDisplay)>("XOpenDisplay")(nullptr);
        EXPECT_NE(other, nullptr);
        auto& animation = SceneObject::Create("Blinking").Add<Animation>();
        animation.end = std::chrono::steady_clock::now() + std::chrono::hours(1);
        SceneObject::Create("Blinker").Add<Blinker>();
    }
    ~WindowsOnADisplay() override {
        window.reset();
        if (other != nullptr) XFunction<decltype(&XCloseDisplay)>("XCloseDisplay")(other);
    }

    /// Frames with nothing from the display but its word that it has read each, long enough for the loop to stop
    /// asking the library for events.
    void Rest() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(700);
        while (std::chrono::steady_clock::now() < until) window->RunFrame();
    }
    /// Has the other client's requests done, and what they caused read from the game's connection, but not yet
    /// handed to the library: a round trip there comes after it.
    void Deliver() {
        XFunction<decltype(&XSync)>("XSync")(other, False);
        OwnXDisplay::Sync(*sdlWindow);
    }
    void SendToGame(XEvent event, long mask) {
        event.xany.window = game;
        XFunction<decltype(&XSendEvent)>("XSendEvent")(other, game, False, mask, &event);
        Deliver();
    }
    void Key(int type, KeySym key) {
        XEvent event{};
        event.xkey = {.type = type,
                      .display = other,
                      .window = game,
                      .root = DefaultRootWindow(other),
                      .x = 10,
                      .y = 10,
                      .same_screen = True};
        event.xkey.keycode = XFunction<decltype(&XKeysymToKeycode)>("XKeysymToKeycode")(other, key);
        SendToGame(event, type == KeyPress ? KeyPressMask : KeyReleaseMask);
    }

    std::optional<Window> window;
    SDL_Window* sdlWindow = nullptr;
    ::Window game = 0;
    Display* other = nullptr;
};

TEST_F(WindowsOnADisplay, WhatADesktopOrAPlayerDoesIsTakenInTheFirstFrameAfterItCame) {
    const auto frames = [] { return FrameClock::FrameCount(); };
    Rest();
    // A key, down and up.
    Key(KeyPress, XK_Escape);
    window->RunFrame();
    EXPECT_TRUE(Input::KeyDown(KeyCode::Escape)) << "the key";
    Rest();
    Key(KeyRelease, XK_Escape);
    window->RunFrame();
    EXPECT_FALSE(Input::KeyHeld(KeyCode::Escape)) << "the key let go";

    // A key that comes after the display's word that it has read a frame, which the game's connection has read
    // already, as waiting on the display does.
    Rest();
    XEvent frameRead{};
    frameRead.xany = {.type =
                          XExtensionFunction<decltype(&XShmGetEventBase)>("XShmGetEventBase")(other) + ShmCompletion,
                      .display = other,
                      .window = game};
    SendToGame(frameRead, NoEventMask);
    XEvent key{};
    key.xkey = {
        .type = KeyPress, .display = other, .window = game, .root = DefaultRootWindow(other), .same_screen = True};
    key.xkey.keycode = XFunction<decltype(&XKeysymToKeycode)>("XKeysymToKeycode")(other, XK_Escape);
    XFunction<decltype(&XSendEvent)>("XSendEvent")(other, game, False, KeyPressMask, &key);
    XFunction<decltype(&XSync)>("XSync")(other, False);
    window->RunFrame();
    EXPECT_TRUE(Input::KeyDown(KeyCode::Escape)) << "the key after the word that a frame was read";
    Key(KeyRelease, XK_Escape);
    window->RunFrame();

    // A tap where the pointer went.
    Rest();
    XEvent moved{};
    moved.xmotion = {.type = MotionNotify, .display = other, .window = game, .x = 50, .y = 25, .same_screen = True};
    XEvent pressed{};
    pressed.xbutton = {.type = ButtonPress,
                       .display = other,
                       .window = game,
                       .x = 50,
                       .y = 25,
                       .button = Button1,
                       .same_screen = True};
    XFunction<decltype(&XSendEvent)>("XSendEvent")(other, game, False, PointerMotionMask, &moved);
    SendToGame(pressed, ButtonPressMask);
    window->RunFrame();
    ASSERT_EQ(Input::Touches().size(), 1u) << "the tap";
    EXPECT_EQ(Input::Touches()[0].position, Vec2(50, 75));

    // Uncovered: the frame is drawn whole, even with nothing changed in it.
    Rest();
    XEvent exposed{};
    exposed.xexpose = {.type = Expose, .display = other, .window = game, .width = 200, .height = 100};
    SendToGame(exposed, ExposureMask);
    const auto drawnWhole = window->HeldBackFrames();
    window->RunFrame();
    EXPECT_EQ(window->HeldBackFrames(), drawnWhole) << "exposed";

    // Made larger by the desktop.
    Rest();
    XFunction<decltype(&XResizeWindow)>("XResizeWindow")(other, game, 300, 160);
    Deliver();
    window->RunFrame();
    EXPECT_EQ(Screen::Size(), Vec2(300, 160)) << "resized";

    // Focus given to the window and taken away; the library holds such a change back a moment itself.
    const auto focus = XFunction<decltype(&XSetInputFocus)>("XSetInputFocus");
    for (const bool focused : {true, false, true}) {
        Rest();
        focus(other, focused ? game : PointerRoot, RevertToPointerRoot, CurrentTime);
        Deliver();
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(450);
        while (engine->IsFocused() != focused && std::chrono::steady_clock::now() < until) window->RunFrame();
        EXPECT_EQ(engine->IsFocused(), focused) << "focus, soon after the library's own delay";
    }

    // Closed by the desktop.
    Rest();
    const auto atom = XFunction<decltype(&XInternAtom)>("XInternAtom");
    XEvent close{};
    close.xclient = {.type = ClientMessage, .display = other, .window = game, .format = 32};
    close.xclient.message_type = atom(other, "WM_PROTOCOLS", False);
    close.xclient.data.l[0] = static_cast<long>(atom(other, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    SendToGame(close, NoEventMask);
    const auto before = frames();
    window->RunFrame();
    EXPECT_TRUE(engine->IsQuitRequested()) << "closed";
    EXPECT_EQ(frames(), before) << "no frame after the window closed";
}

TEST_F(WindowsOnADisplay, ASignalToEndIsTakenInTheFirstFrameAfterIt) {
    for (const int signal : {SIGTERM, SIGINT}) {
        window.reset();
        Relaunch();
        window.emplace(*engine, "Events", Vec2i(200, 100));
        SceneObject::Create("Blinking").Add<Animation>().end = std::chrono::steady_clock::now() + std::chrono::hours(1);
        SceneObject::Create("Blinker").Add<Blinker>();
        Rest();
        std::raise(signal);
        window->RunFrame();
        EXPECT_TRUE(engine->IsQuitRequested()) << signal;
    }
}

TEST_F(Windows, SignalsQuitInOrderEvenWhileMinimised) {
    for (const int signal : {SIGINT, SIGTERM}) {
        window.reset();
        Relaunch();
        window.emplace(*engine, "Test", Vec2i(200, 100));
        int quits = 0;
        engine->QuitEvent.Subscribe(this, [&] { ++quits; });
        Send(SDL_WINDOWEVENT_MINIMIZED);
        std::raise(signal);
        EXPECT_EQ(window->Run(), 0);
        EXPECT_EQ(quits, 1);
    }
}

} // namespace
} // namespace Mevo
