/*
 * Turns wall-clock time into steps on a real and a game timeline. AutoTick measures the time since
 * the last tick, and Advance cuts it into sub-ticks that each end at the next due action, so an
 * action sees both timelines at its own instant. Whatever an action schedules is reached in the
 * same tick if it falls due within it. In a tick of over 60 seconds, idle actions are passed over
 * while the probe reports a settled state.
 */
#include "game/clock/time_keeper.h"

#include "engine/log/log.h"
#include "game/clock/delayed_action.h"
#include "persistence/storage/stored_field.h"

#include <algorithm>
#include <limits>

namespace Mevo {

namespace {

// A shorter tick holds only a few idle steps, which are as well simply run.
constexpr double LongTickSeconds = 60;

// Runs its work when the scope ends, also when an exception leaves it.
template <class Work>
struct Finally {
    ~Finally() { work(); }
    Work work;
};
template <class Work>
Finally(Work) -> Finally<Work>;

} // namespace

struct TimeKeeper::Saved {
    // A save made by an action in the middle of a catch-up belongs to that action's instant. One without a tick reads
    // as now, so that a town gains no time it was never away.
    static constexpr auto LastTick =
        Field<TimeKeeper>(StoredField<DateTime>{"LastSessionTime"}, [](const TimeKeeper& time) {
            // If the last tick was at 10:00:00 and the catch-up has moved the real timeline on by
            // 60 seconds, a save made now says 10:01:00.
            return time._lastAutoTickAt.AddSeconds(time._autoTickStart ? time.RealTime() - *time._autoTickStart : 0);
        });
    static constexpr FieldList Fields{
        LastTick, Field<TimeKeeper>(
                      StoredField<float>{"TimeScele", 1, Within(float(SlowestTimeScale), float(FastestTimeScale))},
                      [](const TimeKeeper& time) { return time.TimeScale(); },
                      [](TimeKeeper& time, float scale) { time.SetTimeScale(scale); })};
};

TimeKeeper::TimeKeeper(StorageDictionary storage)
    : _storage(storage), _lastAutoTickAt(storage.GetDateTime(Saved::LastTick.key, DateTime::UtcNow())) {
    Saved::Fields.Restore(storage, *this);
}

StorageDictionary TimeKeeper::Serialize() {
    Saved::Fields.Write(_storage, *this);
    return _storage;
}

TimedActionPtr TimeKeeper::GameAction(Action action, double delay) {
    // Zero comes first in the max, so NaN becomes zero as well and Schedule does not throw for it.
    return _gameTimeline.Schedule(std::move(action), std::max(0.0, delay));
}

TimedActionPtr TimeKeeper::RealTimeAction(Action action, double delay) {
    return _realTimeline.Schedule(std::move(action), std::max(0.0, delay));
}

TimedActionPtr TimeKeeper::IdleGameAction(Action action, double delay) {
    return _gameTimeline.Schedule(std::move(action), std::max(0.0, delay), true);
}

void TimeKeeper::AutoTick() {
    if (_autoTickStart)
        return Log::Error("[TimeKeeper] AutoTick cannot be called while another AutoTick is still Ticking.");
    // Taken before the tick, so that the time the tick itself takes is counted by the next one.
    const DateTime now = DateTime::UtcNow();
    _autoTickStart = RealTime();
    try {
        // A clock that was set back gives no time instead of a negative one. Only this automatic
        // path heeds the pause; Tick and TickGame advance a paused clock too.
        if (!_paused) Tick(std::max(0.0, (now - _lastAutoTickAt).TotalSeconds()));
    } catch (...) {
        // Counts only what was really passed: if an action throws 40 seconds into a tick of 100,
        // the next tick still has the other 60 to catch up.
        _lastAutoTickAt = _lastAutoTickAt.AddSeconds(RealTime() - *std::exchange(_autoTickStart, std::nullopt));
        throw;
    }
    _autoTickStart.reset();
    // Also moved on while paused, which is what discards the paused time.
    _lastAutoTickAt = now;
}

double TimeKeeper::SecondsToNextAction(bool idle) const {
    return _paused ? std::numeric_limits<double>::max()
                   : std::min(_realTimeline.TimeNextOf(idle), _gameTimeline.TimeNextOf(idle));
}

void TimeKeeper::Advance(double deltaSeconds, bool withRealTime) {
    const bool isLong = deltaSeconds > LongTickSeconds;
    const Finally stopSkipping{[this] { _gameTimeline.SetSkipsIdleActions(false); }};
    double remaining = deltaSeconds;
    do {
        // Asked again before each sub-tick, since the action just run may have changed the answer.
        // On false, the idle actions passed over so far are moved to their next turn before time
        // goes on.
        if (isLong) _gameTimeline.SetSkipsIdleActions(_isSettled());
    } while (withRealTime ? SubTick(remaining) : GameSubTick(remaining));
}

bool TimeKeeper::SubTick(double& remaining) {
    const double real = _realTimeline.TimeNext();
    const double game = _gameTimeline.TimeNext();
    const double next = std::min(real, game);
    // An action due exactly at the end still runs in this tick.
    if (!(next <= remaining)) {
        _gameTimeline.AddTime(remaining);
        _realTimeline.AddTime(remaining);
        return false;
    }
    // On a tie the real action runs first; the game action is then due in 0 seconds and follows in
    // the next sub-tick.
    const bool isGameFirst = game < real;
    remaining -= next;
    (isGameFirst ? _realTimeline : _gameTimeline).AddTime(next);
    (isGameFirst ? _gameTimeline : _realTimeline).ExecuteNext();
    return true;
}

bool TimeKeeper::GameSubTick(double& remaining) {
    const double next = _gameTimeline.TimeNext();
    // The remaining time is in wall-clock seconds here too: 10 of them at scale 2 move the game
    // timeline by 20.
    if (!(next <= remaining)) {
        _gameTimeline.AddTime(remaining);
        return false;
    }
    remaining -= next;
    _gameTimeline.ExecuteNext();
    return true;
}

} // namespace Mevo
