/*
 * Holds scheduled actions in two queues, ordinary and idle, both ordered by due time and then by
 * order of scheduling. NextQueue picks the queue with the earliest action, and TimeNext, AddTime
 * and ExecuteNext all go by that choice. The caller asks TimeNext, then either adds the time it
 * has left or lets ExecuteNext jump to the action and run it. While idle actions are skipped,
 * NextQueue does not see them, so time can move past them.
 */
#include "game/clock/timeline.h"

#include "engine/log/log.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace Mevo {

namespace {

// The chain depth of the action whose callback is running, on whichever timeline.
thread_local std::optional<int> runningDepth;

// Sets the depth for one callback and puts the outer value back afterwards, also on an exception,
// so a callback may itself run actions on another timeline.
class RunningAction {
public:
    explicit RunningAction(int depth) : _outer(std::exchange(runningDepth, depth)) {}
    RunningAction(const RunningAction&) = delete;
    RunningAction& operator=(const RunningAction&) = delete;
    ~RunningAction() { runningDepth = _outer; }

private:
    std::optional<int> _outer;
};

// An action outside a chain has depth 0. Testing for exactly 20 keeps a growing chain from warning
// at each further step; depth 51 throws.
void InfiniteTickCheck(int chainDepth) {
    if (chainDepth == 20)
        Log::Warning("More than 20 timed actions complated at the same time! If this becomes 50 the game will crash!");
    if (chainDepth > 50)
        throw std::logic_error(
            "More than 50 timed actions complated at the same time! This is problerly due to an infinite loop!");
}

} // namespace

TimedAction::TimedAction(Timeline& timeline, Action action, double time)
    : _timeline(timeline), _action(std::move(action)), _time(time) {}

double TimedAction::RemainingTime() const {
    return _timeline ? _timeline->RemainingTime(*this) : 0;
}

bool TimedAction::Cancel() {
    return _timeline && _timeline->Cancel(*this);
}

void Timeline::SetTimeScale(float timeScale) {
    // NaN fails the first test. Zero is accepted and stops the timeline: TimeNext then reports
    // that nothing will fall due.
    if (!(timeScale >= 0) || std::isinf(timeScale)) throw std::invalid_argument("TimeScale must be a positive number.");
    _timeScale = timeScale;
}

TimedActionPtr Timeline::Schedule(Action action, double delay, bool isIdle) {
    if (!(delay >= 0)) throw std::invalid_argument("delay must be a positive number.");
    auto scheduled = std::make_shared<TimedAction>(*this, std::move(action), _time + delay);
    scheduled->_delay = delay;
    // Only an action scheduled from a running callback for the very same instant extends the
    // chain; one with a later due time starts again at 0.
    if (runningDepth && scheduled->_time == _time) scheduled->_chainDepth = *runningDepth + 1;
    // An idle action without delay joins the ordinary queue, as it has no period by which it could
    // be moved on after a skip.
    Enqueue(scheduled, isIdle && delay > 0 ? _idleQueue : _queue);
    return scheduled;
}

void Timeline::Enqueue(const TimedActionPtr& action, TimedAction::Queue& queue) {
    action->_queue = &queue;
    action->_ticket = queue.Enqueue(action, {action->_time, _scheduledCount++});
}

bool Timeline::Cancel(TimedAction& action) {
    // The queue pointer is null once the action has run or was cancelled, and points elsewhere for
    // another timeline's action.
    if (action._queue != &_queue && action._queue != &_idleQueue) return false;
    std::exchange(action._queue, nullptr)->Erase(action._ticket);
    return true;
}

const TimedAction::Queue* Timeline::NextQueue() const {
    if (_skipsIdleActions || _idleQueue.IsEmpty()) return _queue.IsEmpty() ? nullptr : &_queue;
    // Both queues draw from one scheduling count, so actions due at the same instant keep their
    // order across the queues.
    return _queue.IsEmpty() || _idleQueue.PeekPriority() < _queue.PeekPriority() ? &_idleQueue : &_queue;
}

double Timeline::TimeNext() const {
    const TimedAction::Queue* next = NextQueue();
    // At scale 2, an action 30 timeline seconds ahead is 15 wall-clock seconds away.
    return next && _timeScale > 0 ? RemainingTime(*next->Peek()) / _timeScale : std::numeric_limits<double>::max();
}

double Timeline::TimeNextOf(bool idle) const {
    const TimedAction::Queue& queue = idle ? _idleQueue : _queue;
    return !queue.IsEmpty() && !(idle && _skipsIdleActions) && _timeScale > 0
               ? RemainingTime(*queue.Peek()) / _timeScale
               : std::numeric_limits<double>::max();
}

void Timeline::AddTime(double deltaSeconds) {
    _time += _timeScale * deltaSeconds;
    // Keeps a large step, or mere rounding, from carrying the time past an action that has not
    // run.
    if (const TimedAction::Queue* next = NextQueue()) _time = std::min(_time, next->Peek()->_time);
}

void Timeline::ExecuteNext() {
    const TimedAction::Queue* next = NextQueue();
    if (!next) return;
    const TimedActionPtr action = next->Peek();
    // Removed before it runs, so that its callback can schedule anew and a late Cancel returns
    // false. The local pointer keeps the action alive meanwhile.
    Cancel(*action);
    // Set to the exact due time, so an action that schedules itself again does not drift with the
    // ticks.
    _time = action->_time;
    const RunningAction running(action->_chainDepth);
    action->_action();
    InfiniteTickCheck(action->_chainDepth);
}

void Timeline::SetSkipsIdleActions(bool skips) {
    _skipsIdleActions = skips;
    if (skips) return;
    while (!_idleQueue.IsEmpty() && _idleQueue.Peek()->_time < _time) {
        const TimedActionPtr action = _idleQueue.Dequeue();
        // Finds the next turn in the action's own rhythm. Due at 10 with a delay of 5 and the time
        // now 23: 13 have passed, 3 of them into the current period, so it is due at 23 + (5 - 3)
        // = 25. The result lies after now, which ends the loop.
        action->_time = _time + (action->_delay - std::fmod(_time - action->_time, action->_delay));
        Enqueue(action, _idleQueue);
    }
}

Wait Timeline::YieldFor(double delay) {
    // The timeline moves with the wall clock, so no frame is needed for it before the delay has passed.
    const double notBefore = _timeScale > 0 ? delay / _timeScale : std::numeric_limits<double>::infinity();
    return Until([timeline = Handle(this), end = _time + delay] { return timeline && timeline->Time() > end; },
                 notBefore);
}

} // namespace Mevo
