// Runs routines and delayed actions for code that is no component, across scene switches and at any thread's request.
#pragma once

#include "engine/events/delegate.h"
#include "engine/net/web_request.h"
#include "engine/routines/locked_queue.h"
#include "engine/scene/component.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>

namespace Mevo {

class ActionTable;

// Hosts everything that one runner starts.
class RoutineRunnerComponent final : public Component {};

// Made on the main thread, where calls take effect at once. Calls from other threads are applied in the next frame:
// first routine starts, then invokes, then routine stops, then cancellations. Misuse is logged, not thrown.
class RoutineRunner : public Receiver {
public:
    using WebRunnerCallbackType = Delegate<void(bool success, const std::string& text)>;

    explicit RoutineRunner(std::string name);
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    // The shared runner. It is never replaced, not even after Release.
    static RoutineRunner& Instance();

    // A package's own runner, whose actions go to Routines::ActionInvoker.
    static std::unique_ptr<RoutineRunner> CreateRuntime(std::string name);

    void StartRoutine(Routine routine);
    void StopRoutine(const Routine& routine);

    void Invoke(Action action, float time, bool realTime);
    void InvokeRepeating(Action action, float time, float repeatRate, bool realTime);
    void CancelInvoke(const Action& action);
    bool IsInvoking(const Action& action) const; // main thread only

    void SendWebRequest(HttpRequest webRequest, Delegate<void(const WebRequest&)> callback);

    // The callback gets the reply's body or, after a warning, the error.
    void Post(std::string url, const HttpRequest::Fields& form, WebRunnerCallbackType callback);

    // Stops everything for good and drops what is queued. Main thread only.
    void Release();

private:
    class Completion;

    struct PendingInvoke {
        Action action;
        float time = 0;
        std::optional<float> repeatRate;
        bool realTime = false;
    };

    RoutineRunner(std::string name, ActionTable& actions);

    bool IsDestroyed() const { return _released || !_runner; }
    bool IsOnMainThread() const { return std::this_thread::get_id() == _threadId; }
    void StartInvoke(const PendingInvoke& invoke);

    // Static, because what they run may destroy the runner.
    static Routine InternalRoutine(Handle<RoutineRunner> runner, Routine routine);
    static Routine HandlePendingRoutines(Handle<RoutineRunner> runner);

    const Handle<RoutineRunnerComponent> _runner;
    const std::thread::id _threadId = std::this_thread::get_id();
    ActionTable& _actions;
    std::atomic<bool> _released = false;
    std::unordered_map<Routine, Routine> _routines; // the caller's routine, and the wrapper that runs it
    LockedQueue<Routine> _pendingRoutineStart;
    LockedQueue<Routine> _pendingRoutineCancel;
    LockedQueue<PendingInvoke> _pendingInvokeStart;
    LockedQueue<Action> _pendingInvokeCancel;
};

namespace Routines {

using RoutineRunner = Mevo::RoutineRunner;

} // namespace Routines
} // namespace Mevo
