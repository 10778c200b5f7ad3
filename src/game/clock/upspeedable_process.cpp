/*
 * Runs a process on a game-time DelayedAction and lets the player end it early for gold or by
 * watching a video. Running out, Speedup and SpeedupWithVideo all end in OnTimerEnded, where
 * _isSpedUp decides which event is raised. The price falls as the timer advances. A process read
 * from storage must go through ResolveDependencies before it is priced or sped up, since it has no
 * context or callback until then.
 */
#include "game/clock/upspeedable_process.h"

#include "core/numbers/math_utils.h"
#include "engine/log/log.h"
#include "game/economy/balance.h"
#include "persistence/storage/stored_field.h"
#include "properties/objects/game_properties.h"
#include "properties/objects/speedup_properties.h"
#include "properties/properties.h"

#include <algorithm>
#include <cmath>

namespace Mevo {

struct UpspeedableProcess::Saved {
    static constexpr auto Timer = Built(&UpspeedableProcess::_delayedAction, "DelayedAction");
    // Callback, drain and speedup reward are not saved; the owner supplies them again after a
    // load.
    static constexpr FieldList Fields{
        Timer, Field(&UpspeedableProcess::_upspeedCostMultiplier, "CostMultiplier", 1, Within(0.0f, 100.0f))};
};

UpspeedableProcess::UpspeedableProcess(const ProcessContext& context, double delay, double timeScale,
                                       float upspeedCostMultiplier, Action action, Drain drain)
    : _context(context),
      _delayedAction(std::make_shared<DelayedAction>(context.timeKeeper, delay, timeScale, false,
                                                     Action(this, &UpspeedableProcess::OnTimerEnded))),
      _completeAction(std::move(action)),
      _gemsDrain(drain),
      _upspeedCostMultiplier(upspeedCostMultiplier) {}

UpspeedableProcess::UpspeedableProcess(StorageDictionary storage)
    : _storage(storage), _delayedAction(std::make_shared<DelayedAction>(Saved::Timer.In(storage))) {
    Saved::Fields.Restore(storage, *this);
}

void UpspeedableProcess::ResolveDependencies(const ProcessContext& context, Action completeAction, Drain drain) {
    _context.emplace(context);
    _completeAction = std::move(completeAction);
    _gemsDrain = drain;
    // Binding also starts the timer if it was stored running.
    _delayedAction->ResolveDependencies(context.timeKeeper, false, {this, &UpspeedableProcess::OnTimerEnded});
}

std::shared_ptr<UpspeedableProcess> UpspeedableProcess::Restore(StorageDictionary storage,
                                                                const ProcessContext& context, Action completeAction,
                                                                Drain drain) {
    auto process = std::make_shared<UpspeedableProcess>(storage);
    process->ResolveDependencies(context, std::move(completeAction), drain);
    // The timer is built by this class rather than by DelayedAction::Restore, so a stored idle one
    // has to be ended here, after it is bound. Otherwise the owner would wait for it without end.
    process->_delayedAction->EndIfIdle();
    return process;
}

StorageDictionary UpspeedableProcess::Serialize() {
    Saved::Fields.Write(_storage, *this);
    return _storage;
}

// Earned by Speedup alone, not when the time runs out or a video is watched.
void UpspeedableProcess::SetSpeedupReward(Currency reward, EarnSource earnSource) {
    _speedupReward = std::move(reward);
    _speedupRewardSource = std::move(earnSource);
}

// Looked up by the total time, so it stays the same while the process runs; SpeedupCosts takes off
// the part already done.
std::int64_t UpspeedableProcess::FullPrice() const {
    return _context->properties.GetSpeedupProperties(TotalTimeSeconds()).Cost().Amount();
}

Currency UpspeedableProcess::SpeedupCosts() const {
    // Adding a half and cutting the fraction rounds to the nearest whole. With a full price of 20,
    // multiplier 1 and three quarters done, 20 * 0.25 + 0.5 = 5.5 gives 5 gold. Near the end the
    // result is held at 1, so a speedup is not free.
    const float price = _upspeedCostMultiplier * float(FullPrice()) * (1 - CompletionPercentage()) + 0.5f;
    return {CurrencyType::Gold, MathUtils::RoundToLong(std::trunc(std::max(1.0f, price)))};
}

double UpspeedableProcess::RemainingTimeNextSpeedupCostReduction() const {
    // Splits the total time into one slice for each unit of the full price and returns what is
    // left of the current slice. 100 seconds at a price of 10 make slices of 10, so 34 seconds
    // left give 4. Without remaining time the result is -1.
    return HasRemainingTime() ? std::fmod(RemainingTimeSeconds(), TotalTimeSeconds() / double(FullPrice())) : -1;
}

bool UpspeedableProcess::CanAffordSpeedup() const {
    return Balance().CanSpendCurrencies(SpeedupCosts(), false);
}

void UpspeedableProcess::Speedup() {
    if (!SpeedupAvailable()) return Log::Warning("Cannot speedup.");
    // Completing may make the owner drop this process, so it is held until the method returns.
    const auto self = shared_from_this();
    if (!Balance().SpendCurrencies(SpeedupCosts(), false, _gemsDrain)) return;
    // Comes after a successful payment and before completion, so the completion callback and its
    // listeners find the reward already earned.
    if (_speedupReward) Balance().EarnCurrencies(*_speedupReward, _speedupRewardSource);
    CompleteAction();
}

bool UpspeedableProcess::CanSpeedupWithVideo() const {
    if (!SpeedupAvailable() || !_context->videos) return false;
    const Currency& limit = _context->properties.GameProperties().MaxVideoUpspeedCost();
    const Currency price = SpeedupCosts();
    // The limit counts only in the currency of the price, and a price equal to it still qualifies.
    return limit.IsMatchingName(price) && limit.Amount() >= price.Amount() && _context->videos->IsVideoReady();
}

void UpspeedableProcess::SpeedupWithVideo() {
    if (!CanSpeedupWithVideo()) return Log::Warning("Cannot speedup with video.");
    _context->videos->ShowVideo({this, [this](bool watched) {
                                     // The timer may have ended while the video played;
                                     // CompleteAction then does nothing.
                                     if (watched) CompleteAction();
                                 }});
}

void UpspeedableProcess::CompleteAction() {
    // Set before the call, because OnTimerEnded runs inside it. For an idle timer it stays false,
    // as nothing would clear it and a later ordinary end would be reported as sped up.
    _isSpedUp = IsRunning() || IsPaused();
    _delayedAction->CompleteAction();
}

void UpspeedableProcess::RescheduleWithDelay(double delay) {
    _delayedAction->RescheduleWithDelay(delay);
    DelayChangedEvent.Raise(*this, delay);
}

void UpspeedableProcess::OnTimerEnded() {
    const auto self = shared_from_this();
    // Read and cleared before the callback, which may reschedule this process; its next end then
    // starts with a clean flag.
    const bool wasSpedUp = std::exchange(_isSpedUp, false);
    _completeAction();
    (wasSpedUp ? SpedUpEvent : CompletedEvent).Raise(*this);
}

std::string UpspeedableProcess::ToString() const {
    return fmt::format("[SpeedupCost={},CanAfford?={},DelayedAction={}]", SpeedupCosts(),
                       CanAffordSpeedup() ? "True" : "False", _delayedAction->ToString());
}

} // namespace Mevo
