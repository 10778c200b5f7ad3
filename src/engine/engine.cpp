/*
 * Builds the engine from its setup, lends its parts to lower code through `Handed` pointers, and
 * drives each frame in a fixed order. Pausing, focus and quitting are passed on to the scenes.
 * Quitting has two stages: a request only sets a flag, while `Quit` tells the components and
 * listeners.
 */
#include "engine/engine.h"

#include "engine/files/file_system.h"
#include "engine/files/resources.h"
#include "engine/handed.h"
#include "engine/log/log_channel.h"
#include "engine/math/random.h"
#include "engine/net/http_transport.h"
#include "engine/net/web_request.h"
#include "engine/scene/scenes.h"
#include "engine/time/clock.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <utility>

namespace Mevo {

namespace {

// Fills in only what the caller left empty, so a setup with its own clock or random source keeps
// it.
EngineSetup WithDefaults(EngineSetup setup) {
    if (setup.contentFolder.empty()) setup.contentFolder = Resources::FindContentFolder();
    if (!setup.clock) setup.clock = std::make_shared<SystemClock>();
    if (!setup.random) setup.random = MakeSeededRandom(std::random_device()());
    if (!setup.files) setup.files = MakeDiskFileSystem();
    if (!setup.http) setup.http = MakeCurlTransport();
    return setup;
}

} // namespace

Engine::Engine(EngineSetup setup)
    : _setup(WithDefaults(std::move(setup))),
      _log(std::make_unique<LogChannel>(_setup.logsToStderr)),
      _frameClock(_setup.clock->MonotonicSeconds()),
      _scenes(new Scenes) {
    // Throwing here skips the destructor, so the engine already running keeps its `_current` and
    // its handed pointers.
    if (_current) throw std::logic_error("There is one engine at a time.");
    _current = this;
    Hand(true);
}

Engine::~Engine() {
    // A destructor may use a state or make an object anew, so go on until nothing is left.
    _scenes->DestroyAll();
    while (_states.EndLast()) _scenes->DestroyAll();
    // Goes while the pointers are still handed out and `_current` is set, since what it destroys
    // may use either.
    _scenes.reset();
    Hand(false);
    _current = nullptr;
}

void Engine::Hand(bool running) {
    Handed<const EngineSetup>::_value = running ? &_setup : nullptr;
    Handed<LogChannel>::_value = running ? _log.get() : nullptr;
    Handed<FrameClock>::_value = running ? &_frameClock : nullptr;
    Handed<FrameDemand>::_value = running ? &_frameDemand : nullptr;
    Handed<States>::_value = running ? &_states : nullptr;
    Handed<Scenes>::_value = running ? _scenes.get() : nullptr;
}

void Engine::Step() {
    // A frame writes a few lines of a kind at most, whatever it is sent.
    const Log::Repeats repeats({}, true);
    // The exchange spends the slept time, so that it counts for one frame only.
    _frameClock.BeginFrame(Clock().MonotonicSeconds(), std::exchange(_sleptSeconds, 0));
    _frameDemand.BeginFrame();
    _log->DeliverFromOtherThreads();
    _scenes->AdvanceOperations();
    _scenes->RunStarts();
    Http().Poll();
    WebRequest::FailOverdue();
    Log::Guarded([this] { InputPhaseEvent.Raise(); });
    _scenes->RunFrame();
    Log::Guarded([this] { LayoutPhaseEvent.Raise(); });
    _scenes->RequestFrames();
}

void Engine::SetPaused(bool paused) {
    if (!_frameClock.SetPaused(paused, Clock().MonotonicSeconds())) return;
    Scenes::BroadcastPause(paused);
    Log::Guarded([&] { PauseEvent.Raise(paused); });
}

void Engine::SetFocused(bool focused) {
    if (std::exchange(_isFocused, focused) != focused) Scenes::BroadcastFocus(focused);
}

void Engine::RequestQuit(int exitCode) {
    _isQuitRequested = true;
    // Zero never replaces an earlier code: a request with 3 followed by a plain one still exits
    // with 3.
    if (exitCode != 0) _exitCode = exitCode;
}

void Engine::Quit() {
    _isQuitRequested = true;
    // Set before anyone is told, so a handler that calls `Quit` again returns at once, and
    // `StopIfQuitRequested` no longer throws while handlers save.
    if (std::exchange(_hasQuit, true)) return;
    Scenes::BroadcastQuit();
    Log::Guarded([this] { QuitEvent.Raise(); });
}

void Engine::EndProcess() {
    Quit();
    _log->DeliverFromOtherThreads();
    // `_Exit` runs no destructors or exit handlers and need not flush open streams, so they are
    // flushed here.
    std::fflush(nullptr);
    std::_Exit(_exitCode);
}

void Engine::StopIfQuitRequested() {
    // Once a quit is requested the watch is not asked again.
    if (!_isQuitRequested && _quitWatch && _quitWatch()) RequestQuit();
    // Once the engine has quit there is no load left to cut short: what the quit itself reads must go on.
    if (_isQuitRequested && !_hasQuit) throw QuitRequestedError("The game was asked to end.");
}

} // namespace Mevo
