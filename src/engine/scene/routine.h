// Routines: coroutines that a component hosts and the frame loop resumes.
#pragma once

#include "engine/events/handle.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace Mevo {

class Component;

/// What a routine waits for. Every wait costs at least one frame, except that a condition which already holds costs
/// none, and EndOfFrame ends later in the same frame.
struct Wait {
    enum class Kind { NextFrame, Seconds, RealSeconds, EndOfFrame, Until };
    Kind kind = Kind::NextFrame;
    double seconds = 0;
    std::function<bool()> condition = {};
};

inline Wait NextFrame() {
    return {};
}
inline Wait Seconds(double scaledSeconds) {
    return {Wait::Kind::Seconds, scaledSeconds};
}
inline Wait RealSeconds(double seconds) {
    return {Wait::Kind::RealSeconds, seconds};
}
inline Wait EndOfFrame() {
    return {Wait::Kind::EndOfFrame};
}
/// The condition is asked in every frame. One that cannot hold for `notBeforeSeconds` real seconds asks for no frame
/// of its own until then.
inline Wait Until(std::function<bool()> condition, double notBeforeSeconds = 0) {
    return {Wait::Kind::Until, notBeforeSeconds, std::move(condition)};
}

namespace Detail {

/// One coroutine and what it waits for. Routines that await each other form a chain from the one that was started.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
    ~RoutineState();
    void Suspend(Wait next);
    void Await(const std::shared_ptr<RoutineState>& other);
    void Stop();
    void Finish();

    std::coroutine_handle<> frame;
    Wait wait;
    double dueTime = 0;
    std::int64_t waitFrame = 0;
    std::shared_ptr<RoutineState> child;
    RoutineState* parent = nullptr;
    std::exception_ptr failure;
    bool isStarted = false;
    bool isExecuting = false;
    bool isDone = false;
    bool hasReturned = false;
};

} // namespace Detail

/// A coroutine, not yet running until Component::StartRoutine starts it or another routine awaits it. Copies name the
/// same routine. Take parameters by value, and write routines as functions: a lambda's captures do not live in the
/// coroutine's frame.
///
///     co_await NextFrame();  co_await Seconds(1);  co_await RealSeconds(1);  co_await EndOfFrame();
///     co_await Until([this] { return _hasLoaded; });
///     co_await FadeIn();     // runs it here; what it throws is rethrown here
///     co_await webRequest;
class Routine {
public:
    struct promise_type;

    Routine() = default;

    explicit operator bool() const { return _state != nullptr; }
    bool operator==(const Routine&) const = default;
    /// Tells routines apart, as a key or in a log message.
    const void* Id() const { return _state.get(); }

    bool IsStarted() const { return _state && _state->isStarted; }
    /// Started, and neither ended nor stopped.
    bool IsRunning() const { return IsStarted() && !IsDone(); }
    bool IsDone() const { return _state && _state->isDone; }
    /// It reached its end, even if it was stopped during that last step.
    bool HasReturned() const { return _state && _state->hasReturned; }

    /// Stops it with whatever it awaits and whatever awaits it. A routine that stops itself runs on to its next wait.
    void Stop() const {
        if (const auto state = _state) state->Stop();
    }

private:
    friend class RoutineScheduler;

    explicit Routine(std::shared_ptr<Detail::RoutineState> state) : _state(std::move(state)) {}

    std::shared_ptr<Detail::RoutineState> _state;
};

struct Routine::promise_type {
    struct WaitAwaiter {
        bool await_ready() const { return wait.kind == Wait::Kind::Until && wait.condition(); }
        void await_suspend(std::coroutine_handle<>) { state.Suspend(std::move(wait)); }
        void await_resume() const {}

        Detail::RoutineState& state;
        Wait wait;
    };

    struct RoutineAwaiter {
        bool await_ready() const { return !other || other->isDone; }
        void await_suspend(std::coroutine_handle<>) const { state.Await(other); }
        void await_resume() const {
            if (other && other->failure) std::rethrow_exception(std::exchange(other->failure, nullptr));
        }

        Detail::RoutineState& state;
        std::shared_ptr<Detail::RoutineState> other;
    };

    Routine get_return_object();
    std::suspend_always initial_suspend() const noexcept { return {}; }
    std::suspend_always final_suspend() const noexcept { return {}; }
    void return_void() const { state->hasReturned = true; }
    void unhandled_exception() const { state->failure = std::current_exception(); }

    WaitAwaiter await_transform(Wait wait) const { return {*state, std::move(wait)}; }
    RoutineAwaiter await_transform(const Routine& routine) const { return {*state, routine._state}; }

    /// Anything shared that can tell when it is done: a web request, a scene operation, a task.
    template <class Operation>
    WaitAwaiter await_transform(std::shared_ptr<Operation> operation) const {
        return {*state, Until([operation] { return !operation || operation->IsDone(); })};
    }

    Detail::RoutineState* state = nullptr;
};

} // namespace Mevo

template <>
struct std::hash<Mevo::Routine> {
    std::size_t operator()(const Mevo::Routine& routine) const { return std::hash<const void*>()(routine.Id()); }
};
