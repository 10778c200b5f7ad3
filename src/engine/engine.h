// One run of the game: the frame, the outside world that was passed in, and all process-wide state.
#pragma once

#include "engine/events/event.h"
#include "engine/time/frame_clock.h"
#include "engine/time/frame_demand.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <typeinfo>
#include <vector>

namespace Mevo {

class Clock;
class FileSystem;
class HttpTransport;
class LogChannel;
class RandomSource;
class Scenes;

/// Long work that the game was asked to end during: it stops at once, and nothing it had read is saved.
class QuitRequestedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The outside world. Whatever is left empty gets the real thing.
struct EngineSetup {
    std::filesystem::path dataFolder = {};
    std::filesystem::path contentFolder = {};
    std::shared_ptr<Clock> clock = {};
    std::shared_ptr<RandomSource> random = {};
    std::shared_ptr<FileSystem> files = {};
    std::shared_ptr<HttpTransport> http = {};
    bool logsToStderr = true;
};

/// There is one at a time. Nothing outlives it, so a test relaunches the game by making a new one.
class Engine {
public:
    explicit Engine(EngineSetup setup);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    static Engine& Current() {
        if (!_current) ThrowMissing(typeid(Engine));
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
    bool IsPaused() const { return _isPaused; }
    /// Real seconds for which the game has run, leaving out its pauses: what waiting for an answer counts.
    double AwakeSeconds() const;
    void SetFocused(bool focused);
    bool IsFocused() const { return _isFocused; }

    /// Asks the main loop to end after this frame.
    void RequestQuit(int exitCode = 0);
    bool IsQuitRequested() const { return _isQuitRequested; }
    int ExitCode() const { return _exitCode; }
    /// Runs every component's OnQuit and then raises QuitEvent, once. The main loop calls it as it ends.
    void Quit();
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
    std::int64_t UtcTicks() const;
    RandomSource& Random() const { return *_setup.random; }
    FileSystem& Files() const { return *_setup.files; }
    HttpTransport& Http() const { return *_setup.http; }
    LogChannel& Log() const { return *_log; }

    /// Hands in the implementation of a platform interface, replacing an earlier one.
    template <class Interface>
    static void Provide(std::shared_ptr<std::type_identity_t<Interface>> service) {
        Current().Fill(SlotOf<Interface>(), std::move(service), Current()._serviceOrder);
    }
    template <class Interface>
    static Interface* FindService() {
        return static_cast<Interface*>(Current()._slots[SlotOf<Interface>()].get());
    }
    /// Throws when none was provided.
    template <class Interface>
    static Interface& Service() {
        Interface* service = FindService<Interface>();
        if (!service) ThrowMissing(typeid(Interface));
        return *service;
    }

    /// The engine's one T, made on first use: what would otherwise be a static variable. States end after the scenes
    /// and before the services, the last made first.
    template <class T>
    static T& State() {
        if (!FindService<T>()) Current().Fill(SlotOf<T>(), std::make_shared<T>(), Current()._stateOrder);
        return *FindService<T>();
    }

private:
    friend class FrameClock;
    friend class FrameDemand;
    friend class Scenes;

    template <class T>
    static std::size_t SlotOf() {
        static const std::size_t slot = NextSlot();
        return slot;
    }
    static std::size_t NextSlot();
    [[noreturn]] static void ThrowMissing(const std::type_info& type);
    void Fill(std::size_t slot, std::shared_ptr<void> value, std::vector<std::size_t>& order);

    static constexpr std::size_t SlotCount = 256;
    static inline Engine* _current = nullptr;

    EngineSetup _setup;
    std::unique_ptr<LogChannel> _log;
    FrameClock _frameClock;
    FrameDemand _frameDemand;
    double _sleptSeconds = 0;
    std::array<std::shared_ptr<void>, SlotCount> _slots; // fixed, so that other threads can read a filled slot
    std::vector<std::size_t> _serviceOrder;
    std::vector<std::size_t> _stateOrder;
    std::unique_ptr<Scenes> _scenes;
    std::function<bool()> _quitWatch;
    int _exitCode = 0;
    bool _isPaused = false;
    double _pausedAt = 0;
    double _secondsPaused = 0;
    bool _isFocused = true;
    bool _isQuitRequested = false;
    bool _hasQuit = false;
};

} // namespace Mevo
