// The game clock: a real and a game timeline, driven by the wall clock, whose actions run in order of time.
#pragma once

#include "engine/time/date_time.h"
#include "game/clock/timeline.h"
#include "persistence/storage/storage_dictionary.h"

namespace Mevo {

/// Both timelines start at 0 on every load; only the instant of the last tick is saved.
class TimeKeeper final : public ICanSerialize, public Receiver {
public:
    explicit TimeKeeper(StorageDictionary storage = {});
    StorageDictionary Serialize() override;

    double Time() const { return _gameTimeline.Time(); }
    double RealTime() const { return _realTimeline.Time(); }
    float TimeScale() const { return _gameTimeline.TimeScale(); }
    void SetTimeScale(float timeScale) { _gameTimeline.SetTimeScale(timeScale); }

    /// A negative delay counts as none.
    TimedActionPtr GameAction(Action action, double delay);
    TimedActionPtr RealTimeAction(Action action, double delay);

    /// A game action that, as long as the idle probe says so, would do nothing but schedule itself again. A long tick
    /// passes over these, which is what lets a year away be caught up in a blink.
    TimedActionPtr IdleGameAction(Action action, double delay);
    /// Asked after every action of a long tick, so it must be cheap. Without one, nothing is skipped.
    void SetIdleProbe(Delegate<bool()> isSettled) { _isSettled = std::move(isSettled); }

    Wait WaitForGameSeconds(double seconds) { return _gameTimeline.YieldFor(seconds); }
    Wait WaitForRealSeconds(double seconds) { return _realTimeline.YieldFor(seconds); }

    /// Ticks by the wall-clock time since the last automatic tick, however long ago that was.
    void AutoTick();
    /// Advances both timelines by wall-clock seconds.
    void Tick(double deltaSeconds) { Advance(deltaSeconds, true); }
    /// Advances the game timeline alone.
    void TickGame(double deltaSeconds) { Advance(deltaSeconds, false); }

    /// Wall-clock seconds until the next idle action, or the next other action, of either timeline is due; the
    /// largest double when none will be, or while paused.
    double SecondsToNextAction(bool idle) const;

    /// Time that passes while paused is never caught up.
    bool Paused() const { return _paused; }
    void Pause() { _paused = true; }
    void Unpause() { _paused = false; }

private:
    struct Saved;

    void Advance(double deltaSeconds, bool withRealTime);
    /// Each moves on to the next action and runs it, or to the end; and tells whether an action ran.
    bool SubTick(double& remaining);
    bool GameSubTick(double& remaining);

    StorageDictionary _storage;
    Timeline _realTimeline;
    Timeline _gameTimeline;
    Delegate<bool()> _isSettled;
    DateTime _lastAutoTickAt;
    /// The real timeline's time at `_lastAutoTickAt`, while an automatic tick runs.
    std::optional<double> _autoTickStart;
    bool _paused = false;
};

} // namespace Mevo
