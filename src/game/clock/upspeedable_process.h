// A timer of the game timeline that the player may finish early, for gold or by watching a video.
#pragma once

#include "game/clock/delayed_action.h"
#include "values/currency.h"
#include "values/drain.h"
#include "values/earn_source.h"

namespace Mevo {

class Balance;
class Properties;

/// What a speed-up needs of the rewarded videos.
class IRewardedVideos {
public:
    virtual ~IRewardedVideos() = default;

    virtual bool IsVideoReady() = 0;
    /// Reports whether it was watched to its end.
    virtual void ShowVideo(Delegate<void(bool)> finished) = 0;
};

/// The collaborators that every process of one game shares.
struct ProcessContext {
    const Properties& properties;
    Balance& balance;
    TimeKeeper& timeKeeper;
    /// Null where no videos are shown.
    IRewardedVideos* videos = nullptr;
};

/// Ends with SpedUpEvent or CompletedEvent, never both, after the owner's callback. Always made with make_shared.
class UpspeedableProcess final : public ICanSerialize,
                                 public Receiver,
                                 public std::enable_shared_from_this<UpspeedableProcess> {
public:
    UpspeedableProcess(const ProcessContext& context, double delay, double timeScale, float upspeedCostMultiplier,
                       Action action, Drain drain);
    explicit UpspeedableProcess(StorageDictionary storage);
    void ResolveDependencies(const ProcessContext& context, Action completeAction, Drain drain);
    StorageDictionary Serialize() override;
    /// Reads and binds a process that its owner keeps only while it runs or is paused, as DelayedAction::Restore.
    static std::shared_ptr<UpspeedableProcess> Restore(StorageDictionary storage, const ProcessContext& context,
                                                       Action completeAction, Drain drain);

    Mevo::Balance& Balance() const { return _context->balance; }
    Mevo::TimeKeeper& TimeKeeper() const { return _context->timeKeeper; }

    /// Earned when the player pays for a speed-up. Not saved.
    void SetSpeedupReward(Currency reward, EarnSource earnSource);
    const std::optional<Currency>& SpeedupReward() const { return _speedupReward; }
    const EarnSource& SpeedupRewardSource() const { return _speedupRewardSource; }

    /// Gold: the price of the whole duration's band, falling with the remaining time to 1.
    Currency SpeedupCosts() const;
    /// Negative without remaining time.
    double RemainingTimeNextSpeedupCostReduction() const;
    bool SpeedupAvailable() const { return IsPaused() || HasRemainingTime(); }
    bool CanAffordSpeedup() const;
    void Speedup();
    bool CanSpeedupWithVideo() const;
    void SpeedupWithVideo();

    /// Finishes it early, for free.
    void CompleteAction();
    /// Ends it without the callback or an event.
    void CancelAction() { _delayedAction->CancelAction(); }
    void RescheduleWithDelay(double delay);
    void SetTimeScale(double timeScale) { _delayedAction->SetTimeScale(timeScale); }
    void Pause() { _delayedAction->Pause(); }
    void Resume() { _delayedAction->Resume(); }

    double RemainingTimeSeconds() const { return _delayedAction->RemainingTimeSeconds(); }
    double RemainingRealTimeSeconds() const { return _delayedAction->RemainingRealTimeSeconds(); }
    bool HasRemainingTime() const { return _delayedAction->HasRemainingTime(); }
    double TotalTimeSeconds() const { return _delayedAction->TotalTimeSeconds(); }
    double TimeScale() const { return _delayedAction->TimeScale(); }
    bool IsPaused() const { return _delayedAction->IsPaused(); }
    bool IsRunning() const { return _delayedAction->IsRunning(); }
    float CompletionPercentage() const { return _delayedAction->CompletionPercentage(); }
    Wait WaitForProcessSeconds(double seconds) const { return _delayedAction->WaitForProcessSeconds(seconds); }

    std::string ToString() const;

    Event<UpspeedableProcess&> SpedUpEvent;
    Event<UpspeedableProcess&> CompletedEvent;
    Event<UpspeedableProcess&, double> DelayChangedEvent;

private:
    struct Saved;

    std::int64_t FullPrice() const;
    void OnTimerEnded();

    StorageDictionary _storage;
    std::optional<ProcessContext> _context;
    std::shared_ptr<DelayedAction> _delayedAction;
    Action _completeAction;
    Drain _gemsDrain = Drain::None;
    float _upspeedCostMultiplier;
    std::optional<Currency> _speedupReward;
    EarnSource _speedupRewardSource;
    bool _isSpedUp = false;
};

} // namespace Mevo
