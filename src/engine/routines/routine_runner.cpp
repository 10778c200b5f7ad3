/*
 * Runs routines and delayed actions on the component of a persistent scene object. Starts and
 * stops made on the main thread act at once; those from other threads wait in four queues, which
 * HandlePendingRoutines empties by calling the same methods again on the main thread. Each started
 * routine is awaited by a wrapper, and `_routines` maps the one to the other until the routine
 * returns, is stopped or the runner is released. Delayed actions go to an ActionTable instead.
 */
#include "engine/routines/routine_runner.h"

#include "engine/log/log.h"
#include "engine/routines/action_invoker.h"
#include "engine/scene/scene_object.h"
#include "engine/time/frame_demand.h"

namespace Mevo {
namespace {

constexpr double PostTimeoutSeconds = 60;

struct SharedRunner {
    RoutineRunner runner{"StaticRoutineRunner"};
};

// Takes its arguments by value because they must outlive the caller. The coroutine holds a
// reference to the request while it waits, so the exchange is not aborted meanwhile.
Routine WebRequestRoutine(HttpRequest webRequest, Delegate<void(const WebRequest&)> callback) {
    const auto request = WebRequest::Send(std::move(webRequest));
    co_await request;
    callback(*request);
}

} // namespace

// Strikes a routine off when its wrapper's frame ends, provided that it ran to its end. A wrapper is not resumed after
// it was stopped, so this cannot simply be its last statement.
class RoutineRunner::Completion {
public:
    Completion(Handle<RoutineRunner> runner, Routine routine)
        : _owner(std::move(runner)), _routine(std::move(routine)) {}
    Completion(const Completion&) = delete;
    Completion& operator=(const Completion&) = delete;
    ~Completion() {
        // A stopped routine has not returned and is passed over, as StopRoutine has already
        // removed its entry. The warning is for one that returned without having an entry.
        if (_owner && _routine.HasReturned() && !_owner->_routines.erase(_routine)) {
            Log::Warning("Routine '{}' finished but was not/no longer scheduled.", _routine.Id());
        }
    }

private:
    Handle<RoutineRunner> _owner;
    Routine _routine;
};

// Shares the table of ActionInvoker, so an equal action pending there counts as the same entry.
RoutineRunner::RoutineRunner(std::string name) : RoutineRunner(std::move(name), ActionInvoker::Table()) {}

RoutineRunner::RoutineRunner(std::string name, ActionTable& actions)
    : _runner(SceneObject::CreatePersistent(std::move(name)).Add<RoutineRunnerComponent>()), _actions(actions) {
    // Started on the component directly, so it has no entry in `_routines` and StopRoutine cannot
    // reach it.
    _runner->StartRoutine(HandlePendingRoutines(this));
}

RoutineRunner::~RoutineRunner() {
    EndLifetime();
    if (!IsDestroyed()) Release();
}

RoutineRunner& RoutineRunner::Instance() {
    return Engine::State<SharedRunner>().runner;
}

// Uses the packages' table, so its actions never collide with equal ones of the game.
std::unique_ptr<RoutineRunner> RoutineRunner::CreateRuntime(std::string name) {
    return std::unique_ptr<RoutineRunner>(new RoutineRunner(std::move(name), Routines::ActionInvoker::Table()));
}

// The thread is checked before the map is touched, because only the main thread may use
// `_routines`. A routine that is already done is ignored without a warning.
void RoutineRunner::StartRoutine(Routine routine) {
    if (IsDestroyed()) {
        Log::Warning("RoutineRunner is already destroyed. Cannot start new routine.");
    } else if (!IsOnMainThread()) {
        _pendingRoutineStart.Push(std::move(routine));
    } else if (_routines.contains(routine)) {
        Log::Warning("Routine '{}' already started. Cannot start again.", routine.Id());
    } else if (!routine.IsDone()) {
        // The entry is made before the wrapper starts, so that even a routine that ends right away
        // finds it to erase.
        _runner->StartRoutine(_routines[routine] = InternalRoutine(this, routine));
    }
}

void RoutineRunner::StopRoutine(const Routine& routine) {
    if (IsDestroyed()) return;
    if (!IsOnMainThread()) {
        _pendingRoutineCancel.Push(routine);
    } else if (const auto entry = _routines.extract(routine)) {
        _runner->StopRoutine(entry.mapped());
    } else {
        Log::Warning("Routine '{}' didn't start. Cannot stop it.", routine.Id());
    }
}

void RoutineRunner::Invoke(Action action, float time, bool realTime) {
    StartInvoke({std::move(action), time, std::nullopt, realTime});
}

void RoutineRunner::InvokeRepeating(Action action, float time, float repeatRate, bool realTime) {
    StartInvoke({std::move(action), time, repeatRate, realTime});
}

// A call from another thread is copied into the queue, and its delay begins only when the main
// thread gets to it.
void RoutineRunner::StartInvoke(const PendingInvoke& invoke) {
    if (IsDestroyed()) {
        Log::Error("RoutineRunner is already destroyed. Cannot {}.", invoke.repeatRate ? "invoke-repeating" : "invoke");
    } else if (!IsOnMainThread()) {
        _pendingInvokeStart.Push(invoke);
    } else {
        std::optional<Wait> repeat;
        // Asks whether there is a rate, not what it is: a rate of 0 still repeats, while Invoke
        // passes none.
        if (invoke.repeatRate) repeat = WaitSeconds(*invoke.repeatRate, invoke.realTime);
        _actions.Register(*_runner, invoke.action, WaitSeconds(invoke.time, invoke.realTime), repeat);
    }
}

void RoutineRunner::CancelInvoke(const Action& action) {
    if (IsDestroyed()) return;
    if (IsOnMainThread()) {
        _actions.Cancel(*_runner, action);
    } else {
        _pendingInvokeCancel.Push(action);
    }
}

bool RoutineRunner::IsInvoking(const Action& action) const {
    return !IsDestroyed() && _actions.Holds(action);
}

void RoutineRunner::SendWebRequest(HttpRequest webRequest, Delegate<void(const WebRequest&)> callback) {
    StartRoutine(WebRequestRoutine(std::move(webRequest), std::move(callback)));
}

void RoutineRunner::Post(std::string url, const HttpRequest::Fields& form, WebRunnerCallbackType callback) {
    HttpRequest post = HttpRequest::PostForm(std::move(url), form);
    // Replaces the default of 5 seconds; requests given to SendWebRequest keep their own limit.
    post.timeoutSeconds = PostTimeoutSeconds;
    SendWebRequest(std::move(post), [callback = std::move(callback)](const WebRequest& request) {
        if (request.Succeeded()) return callback(true, request.Body());
        // A 404 with the body "no such user" reports "HTTP 404: no such user"; a time-out without
        // a body reports just "Timeout".
        const std::string message = request.Body().empty() ? request.Error() : request.Error() + ": " + request.Body();
        Log::Warning("{}", message);
        callback(false, message);
    });
}

void RoutineRunner::Release() {
    // Set before anything is cleared, since destroying routines and actions may run code that
    // calls this runner again.
    _released = true;
    _routines.clear();
    _pendingRoutineStart.TakeAll();
    _pendingRoutineCancel.TakeAll();
    _pendingInvokeStart.TakeAll();
    _pendingInvokeCancel.TakeAll();
    // The scene object may have gone first; the map and the queues have been emptied by then all
    // the same.
    if (!_runner) return Log::Warning("This `RoutineRunnerComponent` has already been destroyed!");
    _runner->Object().Destroy();
    // Also ends HandlePendingRoutines and the waiting actions, which this component hosts but
    // `_routines` does not list.
    _runner->StopAllRoutines();
}

Routine RoutineRunner::InternalRoutine(Handle<RoutineRunner> runner, Routine routine) {
    // A local of the coroutine, so its destructor runs however the wrapper ends. It gets a handle
    // because the runner may be gone by then.
    const Completion completion(runner, routine);
    co_await routine;
}

Routine RoutineRunner::HandlePendingRoutines(Handle<RoutineRunner> runner) {
    const auto apply = [&runner](auto queue, auto operation) {
        if (!runner) return;
        for (const auto& item : (runner.Get()->*queue).TakeAll()) {
            // Checked again for each item, because the one before may have released or destroyed
            // the runner.
            if (runner && !runner->IsDestroyed()) (runner.Get()->*operation)(item);
        }
    };
    for (;;) {
        // Starts come before stops, so a routine that another thread starts and stops between two
        // passes ends up stopped; the other way round, the stop would find nothing and the routine
        // would run on.
        apply(&RoutineRunner::_pendingRoutineStart, &RoutineRunner::StartRoutine);
        apply(&RoutineRunner::_pendingInvokeStart, &RoutineRunner::StartInvoke);
        apply(&RoutineRunner::_pendingRoutineCancel, &RoutineRunner::StopRoutine);
        apply(&RoutineRunner::_pendingInvokeCancel, &RoutineRunner::CancelInvoke);
        // Only other threads fill the queues, and each wakes the loop for the frame that empties them.
        co_await Until(
            [&runner] {
                return runner && !(runner->_pendingRoutineStart.IsEmpty() && runner->_pendingInvokeStart.IsEmpty() &&
                                   runner->_pendingRoutineCancel.IsEmpty() && runner->_pendingInvokeCancel.IsEmpty());
            },
            FrameDemand::Never);
    }
}

} // namespace Mevo
