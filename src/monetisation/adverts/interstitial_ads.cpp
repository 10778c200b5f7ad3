/*
 * Allows an interstitial once the player has played long enough, the cool-down has passed and the
 * provider whose turn it is has an advert. Showing one takes the turn, and the close callback
 * restarts the cool-down by noting the time. That time is saved along with the turn index of the
 * base class. ResolveDependencies must come before any question about readiness.
 */
#include "monetisation/adverts/interstitial_ads.h"

#include "game/stats/seconds_played_counter.h"
#include "persistence/storage/stored_field.h"
#include "properties/objects/service_properties.h"

#include <algorithm>

namespace Mevo {

struct InterstitialAds::Saved {
    static constexpr FieldList Fields{Field(&InterstitialAds::_lastShownTime, "ShownTimestamp")};
};

InterstitialAds::InterstitialAds(StorageDictionary storage) : AdScheduler(storage, AdType::Interstitial) {
    Saved::Fields.Restore(storage, *this);
}

void InterstitialAds::ResolveDependencies(const InterstitialAdsProperties& adProps, const GameStats& gameStats,
                                          const ISecondsPlayedCounter& secondsPlayedCounter) {
    _adProps = &adProps;
    _gameStats = &gameStats;
    _secondsPlayedCounter = &secondsPlayedCounter;
}

StorageDictionary InterstitialAds::Serialize() {
    // The base writes its turn index into the same dictionary, so one result holds both.
    AdScheduler::Serialize();
    Saved::Fields.Write(_storage, *this);
    return _storage;
}

bool InterstitialAds::IsReady() {
    const bool hasPlayedEnough =
        _adProps->MinimumTotalPlayedInMinutes() <= float(_gameStats->MinutesPlayed()) &&
        _adProps->MinPlayTimeRequiredInSeconds() <= float(_secondsPlayedCounter->SecondsPlayed());
    // The provider is asked last because asking has effects: it can start the provider's minute of
    // waiting or end its turn. None of that happens while play time or the cool-down rules out an
    // advert.
    return _active && hasPlayedEnough && RemainingCooldownSeconds() <= 0 && IsCurrentProviderReady();
}

float InterstitialAds::RemainingCooldownSeconds() const {
    // With a period of 300 seconds and the last one closed 120 seconds ago, 180 remain; after 400
    // seconds the -100 becomes 0.
    return std::max(0.0f,
                    _adProps->CooldownPeriodInSeconds() - float((DateTime::UtcNow() - _lastShownTime).TotalSeconds()));
}

AdProviderMetadata* InterstitialAds::GetProviderMetadata(AdProviderType type) {
    for (AdProviderMetadata& slot : _providerSequence)
        if (slot.ProviderType() == type) return &slot;
    Log::Warning("Missing InterstitialAdProvider '{}'", type);
    return nullptr;
}

void InterstitialAds::ShowInterstitialAd() {
    // The turn passes before the checks, so a provider that fails here also makes way for the
    // next.
    AdProviderMetadata& slot = TakeTurn();
    if (!slot.Provider.IsReady())
        return Log::Warning("InterstitialAdProvider '{}' wasn't ready to show an interstitial ad yet!",
                            slot.ProviderType());
    // Clears the waiting time, so the next unready poll starts a full minute.
    slot.FirstReadyCheckSinceLastWatch.reset();
    if (!slot.Provider.ShowAd({this, &InterstitialAds::OnInterstitialClosed}))
        Log::Error("Failed to ShowInterstitialAd for '{}'", slot.ProviderType());
}

void InterstitialAds::OnInterstitialClosed(bool success, bool /*clicked*/) {
    // An unsuccessful close leaves the old time, and so starts no new cool-down.
    if (success) _lastShownTime = DateTime::UtcNow();
}

} // namespace Mevo
