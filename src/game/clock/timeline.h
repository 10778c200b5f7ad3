// One time axis with the actions that are due on it.
#pragma once

#include "core/collections/priority_queue.h"
#include "engine/events/delegate.h"
#include "engine/scene/routine.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Mevo {

class TimedAction;
class Timeline;
using TimedActionPtr = std::shared_ptr<TimedAction>;

/// One scheduled callback. It runs whether or not anyone keeps it, and may outlive its timeline.
class TimedAction {
public:
    TimedAction(Timeline& timeline, Action action, double time);

    /// When it is due, on its timeline.
    double Time() const { return _time; }
    double RemainingTime() const;
    bool HasRemainingTime() const { return RemainingTime() >= 0; }
    /// False when it has run or was cancelled before.
    bool Cancel();

private:
    friend class Timeline;
    /// By due time, then in the order of scheduling.
    using Order = std::pair<double, std::uint64_t>;
    using Queue = PriorityQueue<TimedActionPtr, Order>;

    Handle<Timeline> _timeline;
    Action _action;
    double _time;
    double _delay = 0;
    /// How many callbacks in a row, each scheduling the next for the same instant, led to this one.
    int _chainDepth = 0;
    Queue* _queue = nullptr;
    Queue::Ticket _ticket;
};

class Timeline : public Receiver {
public:
    Timeline() = default;
    Timeline(const Timeline&) = delete;
    Timeline& operator=(const Timeline&) = delete;

    double Time() const { return _time; }
    float TimeScale() const { return _timeScale; }
    /// Timeline seconds for each wall-clock second. Throws std::invalid_argument when negative.
    void SetTimeScale(float timeScale);

    /// Throws std::invalid_argument for a negative delay. An idle action is a poll that, while nothing changes, only
    /// schedules itself again, and so may be skipped.
    TimedActionPtr Schedule(Action action, double delay, bool isIdle = false);
    bool Cancel(TimedAction& action);
    double RemainingTime(const TimedAction& action) const { return action.Time() - _time; }

    bool HasActions() const { return Count() > 0; }
    std::size_t Count() const { return _queue.Count() + _idleQueue.Count(); }
    /// Wall-clock seconds until the earliest action; the largest double when none will fall due.
    double TimeNext() const;
    /// The same for the idle actions alone, or for the others alone.
    double TimeNextOf(bool idle) const;

    /// Never moves past the earliest action.
    void AddTime(double deltaSeconds);
    /// Moves to the earliest action and runs it. Throws when actions keep scheduling each other for one instant.
    void ExecuteNext();

    /// While idle actions are skipped, time passes over them. Afterwards each is due as if it had kept polling.
    void SetSkipsIdleActions(bool skips);

    /// For a routine: until the time is strictly past now plus the delay.
    Wait YieldFor(double delay);

private:
    const TimedAction::Queue* NextQueue() const;
    void Enqueue(const TimedActionPtr& action, TimedAction::Queue& queue);

    TimedAction::Queue _queue;
    TimedAction::Queue _idleQueue;
    float _timeScale = 1;
    double _time = 0;
    std::uint64_t _scheduledCount = 0;
    bool _skipsIdleActions = false;
};

} // namespace Mevo
