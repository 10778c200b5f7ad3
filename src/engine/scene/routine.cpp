/*
 * Drives chains of coroutines. Start runs a routine's first step at once, and Run later resumes
 * each root whose innermost routine is due, in one pass for the frame and one for its end. An
 * await reaches Suspend, which records a wait, or Await, which hangs the other routine below as a
 * child that Resume runs in the same step. Stop marks a whole chain done, and Finish frees its
 * frames.
 */
#include "engine/scene/routine.h"

#include "engine/log/log.h"
#include "engine/scene/routine_scheduler.h"
#include "engine/time/frame_clock.h"
#include "engine/time/frame_demand.h"

namespace Mevo {

using Detail::RoutineState;

namespace {

// Frame times are sums of rounded steps; without this a wait of whole frames could end one frame late.
constexpr double TimeTolerance = 1e-5;

RoutineState& Innermost(RoutineState& root) {
    RoutineState* state = &root;
    while (state->child) state = state->child.get();
    return *state;
}

bool IsDue(const RoutineState& state, bool endOfFrame) {
    if (endOfFrame != (state.wait.kind == Wait::Kind::EndOfFrame)) return false;
    if (endOfFrame) return true;
    // A wait begun in this frame is not due in it, so a routine started earlier in the frame does
    // not pass NextFrame at once.
    if (state.waitFrame == FrameClock::FrameCount()) return false;
    switch (state.wait.kind) {
    case Wait::Kind::Seconds: return FrameClock::Time() + TimeTolerance >= state.dueTime;
    case Wait::Kind::RealSeconds: return FrameClock::UnscaledTime() + TimeTolerance >= state.dueTime;
    case Wait::Kind::Until: return state.wait.condition();
    default: return true;
    }
}

// Runs the chain until its innermost routine waits, or until all of it has ended.
void Resume(RoutineState& root) {
    root.isExecuting = true;
    while (!root.isDone) {
        // The shared pointer keeps the state alive while its frame runs and through the reset of
        // parent->child below.
        const auto state = Innermost(root).shared_from_this();
        state->frame.resume();
        if (root.isDone) break;
        if (!state->frame.done()) {
            if (state->child) continue;
            break;
        }
        if (RoutineState* parent = state->parent) {
            state->Finish();
            parent->child.reset();
        } else {
            root.isDone = true;
        }
    }
    root.isExecuting = false;
    if (!root.isDone) return;
    root.Finish();
    if (root.failure) Log::Exception(std::exchange(root.failure, nullptr));
}

} // namespace

RoutineState::~RoutineState() {
    Finish();
}

void RoutineState::Suspend(Wait next) {
    wait = std::move(next);
    waitFrame = FrameClock::FrameCount();
    dueTime = wait.seconds + (wait.kind == Wait::Kind::Seconds ? FrameClock::Time() : FrameClock::UnscaledTime());
}

void RoutineState::Await(const std::shared_ptr<RoutineState>& other) {
    // A routine started elsewhere keeps its own place, so it is waited for by a condition and not
    // taken into this chain.
    if (other->isStarted) return Suspend(Until([other] { return other->isDone; }));
    other->isStarted = true;
    other->parent = this;
    child = other;
}

void RoutineState::Stop() {
    // isExecuting is kept on the root, so the stop begins there. The shared pointer holds the
    // parent while the chain is taken apart.
    if (parent) return parent->shared_from_this()->Stop();
    for (RoutineState* state = this; state; state = state->child.get()) state->isDone = true;
    if (!isExecuting) Finish(); // a running frame is freed by Resume, once it has reached its next wait
}

void RoutineState::Finish() {
    isDone = true;
    parent = nullptr;
    if (const auto inner = std::move(child)) inner->Finish();
    wait = {};
    // The handle is cleared before the frame is destroyed, so that a destructor in it which leads
    // back here finds nothing to free.
    if (frame) std::exchange(frame, nullptr).destroy();
}

Routine Routine::promise_type::get_return_object() {
    auto owner = std::make_shared<RoutineState>();
    owner->frame = std::coroutine_handle<promise_type>::from_promise(*this);
    // A plain pointer, since the state owns the frame and a shared one would keep both alive.
    state = owner.get();
    return Routine(std::move(owner));
}

void RoutineScheduler::Start(const Routine& routine) {
    const auto state = routine._state;
    state->isStarted = true;
    _routines.push_back(state);
    Resume(*state);
}

void RoutineScheduler::Run(bool endOfFrame) {
    const std::size_t count = _routines.size(); // routines started meanwhile have had their step
    for (std::size_t index = 0; index < count; ++index) {
        RoutineState& root = *_routines[index];
        if (root.isDone) continue;
        bool isDue = false;
        root.isExecuting = true; // a condition is the routine's own code, and may stop it
        if (!Log::Guarded([&] { isDue = IsDue(Innermost(root), endOfFrame); })) root.Stop();
        root.isExecuting = false;
        // Resume is also called for a routine stopped by its own condition, to free the frame that
        // Stop left alone.
        if (isDue || root.isDone) Resume(root);
    }
    if (endOfFrame) std::erase_if(_routines, [](const auto& state) { return state->isDone; });
}

} // namespace Mevo

namespace Mevo {

void RoutineScheduler::RequestFrames() const {
    for (const auto& root : _routines) {
        if (root->isDone) continue;
        const RoutineState& state = Innermost(*root);
        switch (state.wait.kind) {
        case Wait::Kind::Seconds: FrameDemand::RequestFrameInScaled(state.dueTime - FrameClock::Time()); break;
        case Wait::Kind::RealSeconds:
        case Wait::Kind::Until:
            if (const double dueIn = state.dueTime - FrameClock::UnscaledTime();
                state.wait.kind == Wait::Kind::RealSeconds || dueIn > 0) {
                // Until(condition, 5) begun at real time 20 is due at 25, so at 22 this asks for a
                // frame in 3 seconds. From 25 on it asks for the next frame instead.
                FrameDemand::RequestFrameIn(dueIn);
                break;
            }
            [[fallthrough]];
        // A condition is asked every frame, since nothing says when it changes.
        default: FrameDemand::RequestNextFrame(); return;
        }
    }
}

} // namespace Mevo
