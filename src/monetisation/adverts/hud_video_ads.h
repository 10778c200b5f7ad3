// The model behind the video button: a video earns one gold, to be collected, and is followed by a cool-down.
#pragma once

#include "game/clock/delayed_action.h"
#include "values/currencies.h"

namespace Mevo {

class Balance;
class PopupManager;
class VideoAds;
class VideoAdsProperties;

class HUDVideoAds final : public ICanSerialize, public Receiver {
public:
    explicit HUDVideoAds(StorageDictionary storage = {});
    void ResolveDependencies(const VideoAdsProperties& props, VideoAds& videoAds, Balance& balance,
                             Mevo::PopupManager& popupManager, Mevo::TimeKeeper& timeKeeper);
    StorageDictionary Serialize() override;

    static Currency GoldReward() { return {CurrencyType::Gold, 1}; }
    /// Earned and not yet collected.
    const Currencies& Rewards() const { return _rewards; }
    Mevo::PopupManager& PopupManager() const { return *_popupManager; }
    Mevo::TimeKeeper& TimeKeeper() const { return *_timeKeeper; }

    bool HasProviders() const;
    float RemainingCooldownSeconds() const;
    bool IsReady() const;

    /// Asks the player first.
    void ShowVideoAd();
    /// Moves as much of that as there is into the balance, and returns it.
    Currencies CollectRewards(const Currencies& wantToConsume);

    Event<> VideoWatchedEvent;
    Event<> RewardChangedEvent;
    Event<const Currencies&> RewardEarnedEvent;
    Event<> VideoAvailabilityChangedEvent;

private:
    struct Saved;

    void OnVideoShown(bool success);
    void CooldownComplete();
    void FireVideoAvailabilityChangedEvent() const { VideoAvailabilityChangedEvent.Raise(); }

    StorageDictionary _storage;
    const VideoAdsProperties* _props = nullptr;
    VideoAds* _videoAds = nullptr;
    Balance* _balance = nullptr;
    Mevo::PopupManager* _popupManager = nullptr;
    Mevo::TimeKeeper* _timeKeeper = nullptr;
    Currencies _rewards;
    std::shared_ptr<DelayedAction> _cooldownRoutine;
};

} // namespace Mevo
