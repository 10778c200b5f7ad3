// Decides by play time and a cool-down whether an interstitial may be shown, and shows it.
#pragma once

#include "monetisation/adverts/ad_scheduler.h"

namespace Mevo {

class GameStats;
class InterstitialAdsProperties;
class ISecondsPlayedCounter;

class InterstitialAds final : public AdScheduler {
public:
    explicit InterstitialAds(StorageDictionary storage = {});
    void ResolveDependencies(const InterstitialAdsProperties& adProps, const GameStats& gameStats,
                             const ISecondsPlayedCounter& secondsPlayedCounter);
    StorageDictionary Serialize() override;

    void SetActive(bool active) { _active = active; }
    bool IsReady();
    float RemainingCooldownSeconds() const;
    /// When the last one with an impression closed.
    DateTime LastShownTime() const { return _lastShownTime; }
    void SetLastShownTime(DateTime time) { _lastShownTime = time; }
    const InterstitialAdsProperties& AdProps() const { return *_adProps; }
    AdProviderMetadata* GetProviderMetadata(AdProviderType type);

    void ShowInterstitialAd();

private:
    void OnInterstitialClosed(bool success, bool clicked);

    struct Saved;

    const InterstitialAdsProperties* _adProps = nullptr;
    const GameStats* _gameStats = nullptr;
    const ISecondsPlayedCounter* _secondsPlayedCounter = nullptr;
    DateTime _lastShownTime;
};

} // namespace Mevo
