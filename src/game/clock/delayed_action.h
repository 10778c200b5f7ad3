// The model's saved timer.
#pragma once

#include "engine/events/event.h"
#include "game/clock/timeline.h"
#include "persistence/storage/storage_dictionary.h"

#include <memory>
#include <optional>
#include <string>

namespace Mevo {

class TimeKeeper;

/// What a saved clock or timer can hold. Beyond these time scales its timers would never end, or all end at one
/// instant; a longer duration than this no countdown can show.
inline constexpr double SlowestTimeScale = 0.01;
inline constexpr double FastestTimeScale = 100;
inline constexpr double LongestStoredSeconds = 100.0 * 365 * 24 * 3600;

/// Running, paused or idle; only a running one has remaining time. Always made with make_shared, since its callback
/// usually drops it. Dropping it cancels it.
class DelayedAction final : public ICanSerialize, public Receiver, public std::enable_shared_from_this<DelayedAction> {
public:
    /// Starts running. `timeScale` is process seconds for each second of its timeline.
    DelayedAction(Mevo::TimeKeeper& timeKeeper, double delayInSeconds, double timeScale, bool realTime, Action action);
    /// Runs, with its stored remaining time, once it is bound.
    explicit DelayedAction(StorageDictionary storage);
    DelayedAction(const DelayedAction&) = delete;
    DelayedAction& operator=(const DelayedAction&) = delete;
    ~DelayedAction() override { CancelAction(); }

    void ResolveDependencies(Mevo::TimeKeeper& time, bool realTime, Action completeAction);
    StorageDictionary Serialize() override;
    /// Reads and binds a timer that its owner keeps only while it runs or is paused; stored idle, it would never end,
    /// so it ends as soon as the clock ticks.
    static std::shared_ptr<DelayedAction> Restore(StorageDictionary storage, Mevo::TimeKeeper& time, bool realTime,
                                                  Action completeAction);
    /// Makes a restored timer that is neither running nor paused end at the next tick.
    void EndIfIdle();

    Mevo::TimeKeeper& TimeKeeper() const { return *_timeKeeper; }
    double TimeScale() const { return _timeScale; }
    double TotalTimeSeconds() const { return _delayInSeconds; }
    bool IsRunning() const { return _timedAction != nullptr; }
    bool IsPaused() const { return _pausedRemainingTime.has_value(); }

    /// In seconds of its timeline, of the process, and of the wall clock.
    double RemainingUnscaledTimeSeconds() const;
    double RemainingTimeSeconds() const { return RemainingUnscaledTimeSeconds() * _timeScale; }
    double RemainingRealTimeSeconds() const;
    bool HasRemainingTime() const { return RemainingTimeSeconds() > 0; }
    /// From 0 to 1.
    float CompletionPercentage() const;

    /// Does nothing when idle, so the callback never runs twice.
    void CompleteAction();
    void CancelAction();
    void SetTimeScale(double timeScale);
    /// Starts the whole new delay from now.
    void RescheduleWithDelay(double delayInSeconds);
    void Pause();
    void Resume();

    Wait WaitForProcessSeconds(double seconds) const;
    std::string ToString() const;

    /// After the callback.
    Event<DelayedAction&> CompletedEvent;
    Event<double> TimeScaleChangedEvent;
    Event<double> DelayChangedEvent;
    Event<> PausedEvent;
    Event<> ResumedEvent;

private:
    struct Saved;

    void CreateTimedAction(double delayInSeconds);
    void ActionCallback();

    StorageDictionary _storage;
    Mevo::TimeKeeper* _timeKeeper = nullptr;
    TimedActionPtr _timedAction;
    Action _completeAction;
    double _delayInSeconds = 0;
    double _timeScale = 1;
    bool _isRealTime = false;
    std::optional<double> _pausedRemainingTime;
};

} // namespace Mevo
