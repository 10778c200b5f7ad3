// One run of the game: the frame, the outside world that was passed in, and all process-wide state.
#pragma once

#include "engine/engine_setup.h"
#include "engine/events/event.h"
#include "engine/states.h"
#include "engine/time/frame_clock.h"
#include "engine/time/frame_demand.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <typeinfo>

namespace Mevo {

class LogChannel;
class Scenes;

/// Long work that the game was asked to end during: it stops at once, and nothing it had read is saved.
class QuitRequestedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// There is one at a time. Nothing outlives it, so a test relaunches the game by making a new one.
class Engine {
public:
    explicit Engine(EngineSetup setup);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    static Engine& Current() {
        if (!_current) States::ThrowMissing(typeid(Engine));
        return *_current;
    }
    static bool IsRunning() { return _current != nullptr; }

    /// One frame, short of drawing: scene loads, web replies, input, updates and routines, late updates, end-of-frame
    /// waits, deferred destruction, layout.
    void Step();
    /// Tells the next Step that the loop slept this long since the last with nothing due, so that the frame clock
    /// counts that time whole rather than as a stall.
    void Slept(double seconds) { _sleptSeconds += seconds; }

    Event<> InputPhaseEvent;
    Event<> LayoutPhaseEvent;

    // What the window, or a test in its place, reports.

    void SetPaused(bool paused);
    bool IsPaused() const { return _frameClock._isPaused; }
    void SetFocused(bool focused);
    bool IsFocused() const { return _isFocused; }

    /// Asks the main loop to end after this frame.
    void RequestQuit(int exitCode = 0);
    bool IsQuitRequested() const { return _isQuitRequested; }
    int ExitCode() const { return _exitCode; }
    /// Runs every component's OnQuit and then raises QuitEvent, once. The main loop calls it as it ends.
    void Quit();
    /// The end of the program, after Quit: what the log holds is written out, and the process ends without taking its
    /// scenes and their models apart one object at a time. Everything has been saved by then, and the memory that a
    /// large town would give back piece by piece, for seconds, the system takes back at once. What works on other
    /// threads and leaves files behind is to be stopped first.
    [[noreturn]] void EndProcess();
    /// How the window learns, in the middle of a frame, that it has been asked to close: a signal arrives among its
    /// events, which the main loop reads only between frames. Asked often, so it should be cheap.
    void SetQuitWatch(std::function<bool()> watch) { _quitWatch = std::move(watch); }
    /// For work that holds the main thread for long, such as a load, now and then: throws QuitRequestedError once the
    /// game has been asked to end, and the main loop then ends after this frame.
    void StopIfQuitRequested();

    Event<bool> PauseEvent;
    Event<> QuitEvent;

    // The outside world.

    const std::filesystem::path& DataFolder() const { return _setup.dataFolder; }
    const std::filesystem::path& ContentFolder() const { return _setup.contentFolder; }
    Mevo::Clock& Clock() const { return *_setup.clock; }
    RandomSource& Random() const { return *_setup.random; }
    FileSystem& Files() const { return *_setup.files; }
    HttpTransport& Http() const { return *_setup.http; }
    LogChannel& Log() const { return *_log; }

    /// Hands in the implementation of a platform interface, replacing an earlier one.
    template <class Interface>
    static void Provide(std::shared_ptr<std::type_identity_t<Interface>> service) {
        Current()._states.Provide<Interface>(std::move(service));
    }
    template <class Interface>
    static Interface* FindService() {
        return Current()._states.FindService<Interface>();
    }
    /// Throws when none was provided.
    template <class Interface>
    static Interface& Service() {
        Interface* service = FindService<Interface>();
        if (!service) States::ThrowMissing(typeid(Interface));
        return *service;
    }

    /// The engine's one T, made on first use: what would otherwise be a static variable. States end after the scenes
    /// and before the services, the last made first.
    template <class T>
    static T& State() {
        return Current()._states.State<T>();
    }

private:
    /// Hands the code beneath the engine what it uses, or takes it back.
    void Hand(bool running);

    static inline Engine* _current = nullptr;

    EngineSetup _setup;
    std::unique_ptr<LogChannel> _log;
    FrameClock _frameClock;
    FrameDemand _frameDemand;
    double _sleptSeconds = 0;
    States _states;
    std::unique_ptr<Scenes> _scenes;
    std::function<bool()> _quitWatch;
    int _exitCode = 0;
    bool _isFocused = true;
    bool _isQuitRequested = false;
    bool _hasQuit = false;
};

} // namespace Mevo
