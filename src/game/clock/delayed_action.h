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
    void CreateTimedAction(double delayInSeconds);
    void ActionCallback();

    StorageDictionary _storage;
    Mevo::TimeKeeper* _timeKeeper = nullptr;
    TimedActionPtr _timedAction;
    Action _completeAction;
    double _delayInSeconds;
    double _timeScale;
    bool _isRealTime = false;
    std::optional<double> _pausedRemainingTime;
};

} // namespace Mevo
