/*
 * Counts down a duration on one of the TimeKeeper's two timelines and then runs a callback. Two
 * fields make up the state: _timedAction is set while running, _pausedRemainingTime while paused,
 * and neither when idle. CreateTimedAction and CancelAction clear both first, so they are not set
 * together. Durations are kept in process seconds and divided by _timeScale only when scheduled. A
 * timer read from storage has no clock until ResolveDependencies binds it, which must come before
 * it is started or rescheduled.
 */
#include "game/clock/delayed_action.h"

#include "engine/log/log.h"
#include "engine/math/geometry.h"
#include "game/clock/time_keeper.h"
#include "persistence/storage/stored_field.h"

#include <algorithm>
#include <limits>

namespace Mevo {

namespace {

constexpr auto Durations = Within(0.0, LongestStoredSeconds);

// Written so that NaN fails too. On failure the constructor falls back to 1, while SetTimeScale
// keeps the old scale.
bool CheckTimeScale(double timeScale) {
    if (timeScale > 0) return true;
    Log::Error("Timescale must be greater than 0.");
    return false;
}

} // namespace

struct DelayedAction::Saved {
    // Remaining process seconds, not an instant, since the timelines start again at 0 on every load; read once the
    // timer knows its timeline.
    static constexpr auto CompletionTime = Field<DelayedAction>(
        StoredField<std::optional<double>>{"CompletionTime", std::nullopt, Durations}, [](const DelayedAction& timer) {
            // Empty while paused, when PausedRemainingTime is written instead; which of the two a
            // save holds tells a running timer from a paused one.
            return timer.IsRunning() ? std::optional(timer.RemainingTimeSeconds()) : std::nullopt;
        });
    // A duration of none would divide a completion by zero.
    static constexpr FieldList Fields{
        Field(&DelayedAction::_delayInSeconds, "Delay", std::numeric_limits<double>::denorm_min(), Durations),
        Field(&DelayedAction::_timeScale, "TimeScale", 1, Within(SlowestTimeScale, FastestTimeScale)),
        Field(&DelayedAction::_pausedRemainingTime, "PausedRemainingTime", std::nullopt, Durations), CompletionTime};
};

DelayedAction::DelayedAction(Mevo::TimeKeeper& timeKeeper, double delayInSeconds, double timeScale, bool realTime,
                             Action action)
    : _timeKeeper(&timeKeeper),
      _completeAction(std::move(action)),
      _delayInSeconds(delayInSeconds),
      _timeScale(CheckTimeScale(timeScale) ? timeScale : 1),
      _isRealTime(realTime) {
    CreateTimedAction(delayInSeconds);
}

DelayedAction::DelayedAction(StorageDictionary storage) : _storage(storage) {
    Saved::Fields.Restore(storage, *this);
}

void DelayedAction::ResolveDependencies(Mevo::TimeKeeper& time, bool realTime, Action completeAction) {
    _timeKeeper = &time;
    _isRealTime = realTime;
    _completeAction = std::move(completeAction);
    // A paused timer has no stored completion time and must not be scheduled here, since that
    // would clear its pause.
    if (const auto seconds = Saved::CompletionTime.Read(_storage)) CreateTimedAction(*seconds);
}

std::shared_ptr<DelayedAction> DelayedAction::Restore(StorageDictionary storage, Mevo::TimeKeeper& time, bool realTime,
                                                      Action completeAction) {
    auto timer = std::make_shared<DelayedAction>(storage);
    timer->ResolveDependencies(time, realTime, std::move(completeAction));
    // Comes after binding, because a stored running timer counts as running only from then on.
    timer->EndIfIdle();
    return timer;
}

void DelayedAction::EndIfIdle() {
    if (IsRunning() || IsPaused()) return;
    Log::RepeatedWarning("idle timer", "A stored timer {} was neither running nor paused; it ends now.", ToString());
    // Scheduled rather than called, so that the owner has received the timer before its callback
    // runs.
    CreateTimedAction(0);
}

StorageDictionary DelayedAction::Serialize() {
    if (!_timeKeeper) return _storage; // never bound, so it still is what was stored
    Saved::Fields.Write(_storage, *this);
    return _storage;
}

// Zero when paused or idle, which makes CompletionPercentage 1 for such a timer.
double DelayedAction::RemainingUnscaledTimeSeconds() const {
    return _timedAction ? std::max(0.0, _timedAction->RemainingTime()) : 0;
}

double DelayedAction::RemainingRealTimeSeconds() const {
    const double remaining = RemainingUnscaledTimeSeconds();
    // A game time scale of 2 turns 10 timeline seconds into 5 real ones. Zero is returned as it
    // is, since a stopped game timeline would make it 0 / 0.
    return _isRealTime || remaining == 0 ? remaining : remaining / _timeKeeper->TimeScale();
}

float DelayedAction::CompletionPercentage() const {
    const double remaining = RemainingTimeSeconds();
    if (!(remaining > 0)) return 1;
    // With 15 of 60 seconds left this gives 0.75. More time left than the whole delay counts as
    // not begun.
    return remaining < _delayInSeconds ? Clamp01(1 - float(remaining / _delayInSeconds)) : 0;
}

void DelayedAction::CompleteAction() {
    if (IsRunning() || IsPaused()) ActionCallback();
}

void DelayedAction::CancelAction() {
    _pausedRemainingTime.reset();
    // The field is emptied before the cancel, so the timer already reads as idle. No callback runs
    // and no event is raised.
    if (_timedAction) std::exchange(_timedAction, nullptr)->Cancel();
}

void DelayedAction::SetTimeScale(double timeScale) {
    if (!CheckTimeScale(timeScale)) return;
    // Must be read before the scale changes, as it is computed with it. With 60 process seconds
    // left at scale 1, a change to 2 reschedules 60 / 2 = 30 timeline seconds. A paused timer
    // needs no conversion, since its time is kept in process seconds.
    const double remaining = RemainingTimeSeconds();
    _timeScale = timeScale;
    if (IsRunning()) CreateTimedAction(remaining);
    TimeScaleChangedEvent.Raise(timeScale);
}

void DelayedAction::RescheduleWithDelay(double delayInSeconds) {
    _delayInSeconds = delayInSeconds;
    CreateTimedAction(delayInSeconds);
    DelayChangedEvent.Raise(delayInSeconds);
}

void DelayedAction::Pause() {
    if (!IsRunning()) return;
    // Read before CancelAction drops the scheduled action, and stored after it, because
    // CancelAction also clears the paused time.
    const double remaining = RemainingTimeSeconds();
    CancelAction();
    _pausedRemainingTime = remaining;
    PausedEvent.Raise();
}

void DelayedAction::Resume() {
    if (!_pausedRemainingTime) return;
    // Passed by value, so it survives CreateTimedAction clearing the field.
    CreateTimedAction(*_pausedRemainingTime);
    ResumedEvent.Raise();
}

Wait DelayedAction::WaitForProcessSeconds(double seconds) const {
    return _timeKeeper->WaitForGameSeconds(seconds / _timeScale);
}

void DelayedAction::CreateTimedAction(double delayInSeconds) {
    CancelAction();
    const Action callback{this, &DelayedAction::ActionCallback};
    // 30 process seconds at scale 0.5 take 60 timeline seconds.
    const double delay = delayInSeconds / _timeScale;
    _timedAction =
        _isRealTime ? _timeKeeper->RealTimeAction(callback, delay) : _timeKeeper->GameAction(callback, delay);
}

void DelayedAction::ActionCallback() {
    // The callback may drop the last outside reference; this one keeps the timer alive until its
    // event has been raised.
    const auto self = shared_from_this();
    // Goes idle before the callback, so that a callback which reschedules this timer does not have
    // its new action cancelled.
    CancelAction();
    _completeAction();
    CompletedEvent.Raise(*this);
}

std::string DelayedAction::ToString() const {
    return fmt::format("[Delay={},TimeScale={},RealTime?={},Action={}]", _delayInSeconds, _timeScale,
                       _isRealTime ? "True" : "False", _completeAction.Name());
}

} // namespace Mevo
