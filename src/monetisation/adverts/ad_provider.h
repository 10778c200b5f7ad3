// Keeps a few adverts of one type loaded, one load at a time, retrying after an ever longer wait.
#pragma once

#include "monetisation/adverts/network_ad.h"
#include "values/ad_provider_type.h"

#include <deque>

namespace Mevo {

class AdProvider final : public Receiver {
public:
    /// Success is a recorded impression and, for a video, the reward.
    using AdShownDelegate = Delegate<void(bool success, bool clicked)>;

    explicit AdProvider(Mevo::AdType type);
    AdProvider(const AdProvider&) = delete;
    AdProvider& operator=(const AdProvider&) = delete;
    ~AdProvider() { _loadAdRoutine.Stop(); }

    Mevo::AdType AdType() const { return _type; }
    Mevo::AdProviderType AdProviderType() const;
    bool IsReady() const;

    /// Starts the SDK first, if need be.
    void StartCaching();
    /// The callback follows, once, only when this returns true.
    bool ShowAd(AdShownDelegate callback);
    void ClearCache();
    /// For good: no load or retry follows.
    void Release();

    Event<AdProvider&> AvailabilityChangedEvent;

private:
    void TryLoadAd();
    Routine LoadAdRoutine();
    void TrySchedulingDelayedCachingRoutine();
    void UpdateAdState();

    Mevo::AdType _type;
    DebugTools::DebugUtility _log;
    std::deque<std::shared_ptr<NetworkAd>> _loadedAds;
    Routine _loadAdRoutine;
    float _backOffSeconds = 0;
    bool _isWaitingForNetwork = false;
    bool _isShowing = false;
    bool _isReleased = false;
};

using IAdProvider = AdProvider;
using VideoAdsProvider = AdProvider;
using InterstitialAdsProvider = AdProvider;

} // namespace Mevo
