#include "engine/engine.h"

#include "engine/files/file_system.h"
#include "engine/files/resources.h"
#include "engine/log/log_channel.h"
#include "engine/log/stack_trace.h"
#include "engine/math/random.h"
#include "engine/net/http_transport.h"
#include "engine/net/web_request.h"
#include "engine/scene/scenes.h"
#include "engine/time/clock.h"

#include <algorithm>
#include <atomic>
#include <random>
#include <stdexcept>
#include <utility>

namespace Mevo {

namespace {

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
    if (_current) throw std::logic_error("There is one engine at a time.");
    _current = this;
}

Engine::~Engine() {
    // A destructor may use a state or make an object anew, so go on until nothing is left.
    _scenes->DestroyAll();
    while (!_stateOrder.empty() || !_serviceOrder.empty()) {
        auto& order = _stateOrder.empty() ? _serviceOrder : _stateOrder;
        const std::size_t slot = order.back();
        order.pop_back();
        _slots[slot].reset();
        _scenes->DestroyAll();
    }
    _scenes.reset();
    _current = nullptr;
}

void Engine::Step() {
    // A frame writes a few lines of a kind at most, whatever it is sent.
    const Log::Repeats repeats({}, true);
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
    if (std::exchange(_isPaused, paused) == paused) return;
    const double now = Clock().MonotonicSeconds();
    if (paused)
        _pausedAt = now;
    else
        _secondsPaused += std::max(0.0, now - _pausedAt);
    Scenes::BroadcastPause(paused);
    Log::Guarded([&] { PauseEvent.Raise(paused); });
}

void Engine::SetFocused(bool focused) {
    if (std::exchange(_isFocused, focused) != focused) Scenes::BroadcastFocus(focused);
}

void Engine::RequestQuit(int exitCode) {
    _isQuitRequested = true;
    if (exitCode != 0) _exitCode = exitCode;
}

void Engine::Quit() {
    _isQuitRequested = true;
    if (std::exchange(_hasQuit, true)) return;
    Scenes::BroadcastQuit();
    Log::Guarded([this] { QuitEvent.Raise(); });
}

void Engine::StopIfQuitRequested() {
    if (!_isQuitRequested && _quitWatch && _quitWatch()) RequestQuit();
    // Once the engine has quit there is no load left to cut short: what the quit itself reads must go on.
    if (_isQuitRequested && !_hasQuit) throw QuitRequestedError("The game was asked to end.");
}

double Engine::AwakeSeconds() const {
    return (_isPaused ? _pausedAt : Clock().MonotonicSeconds()) - _secondsPaused;
}

std::int64_t Engine::UtcTicks() const {
    return Clock().UtcTicks();
}

std::size_t Engine::NextSlot() {
    static std::atomic<std::size_t> next = 0;
    const std::size_t slot = next++;
    if (slot >= SlotCount) throw std::logic_error("The engine holds too many kinds of state.");
    return slot;
}

void Engine::ThrowMissing(const std::type_info& type) {
    throw std::logic_error("There is no " + Demangle(type.name()) + ".");
}

void Engine::Fill(std::size_t slot, std::shared_ptr<void> value, std::vector<std::size_t>& order) {
    if (!_slots[slot]) order.push_back(slot);
    _slots[slot] = std::move(value);
}

} // namespace Mevo
