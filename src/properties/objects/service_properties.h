// The small fixed sections of the balance that tune balloons, adverts, notifications and cross-promotion.
#pragma once

#include "properties/base_properties.h"

namespace Mevo {

// Holds independent groups of settings, each a class that reads its own section once on
// construction and then only answers getters. Nothing here applies the limits; the classes supply
// numbers and their defaults. Several classes use the same key text, which does not clash, because
// each object reads below its own base key. Units differ from field to field, and mostly the name
// tells whether seconds or minutes are meant.
class BalloonGeneratorProperties : public BaseProperties {
public:
    static constexpr std::string_view StartLevelKey = "startLevel";
    static constexpr std::string_view MaxNumberOfBalloonsKey = "maxNumberOfBalloons";
    static constexpr std::string_view BalloonExpirationSecondsKey = "balloonExpirationSeconds";

    using BaseProperties::BaseProperties;

    int StartLevel() const { return _startLevel; }
    int MaxNumberOfBalloons() const { return _maxNumberOfBalloons; }
    int BalloonExpirationSeconds() const { return _balloonExpirationSeconds; }

private:
    int _startLevel = GetProperty<int>(StartLevelKey, 10);
    // Together with its neighbours this gives the values for an empty section: start level 10,
    // three balloons, 60 seconds.
    int _maxNumberOfBalloons = GetProperty<int>(MaxNumberOfBalloonsKey, 3);
    int _balloonExpirationSeconds = GetProperty<int>(BalloonExpirationSecondsKey, 60);
};

class VideoAdsProperties : public BaseProperties {
public:
    static constexpr std::string_view CooldownPeriodInSecondsKey = "cooldownPeriodInSeconds";

    using BaseProperties::BaseProperties;

    float CooldownPeriodInSeconds() const { return _cooldownPeriodInSeconds; }

private:
    // By default 300 seconds, which is five minutes.
    float _cooldownPeriodInSeconds = GetProperty<float>(CooldownPeriodInSecondsKey, 300);
};

// Two of these times are in seconds and one is in minutes, so they cannot be compared without
// converting.
class InterstitialAdsProperties : public BaseProperties {
public:
    static constexpr std::string_view CooldownPeriodInSecondsKey = "cooldownPeriodInSeconds";
    static constexpr std::string_view MinPlayTimeRequiredInSecondsKey = "minPlayTimeRequiredInSeconds";
    static constexpr std::string_view MinimumTotalPlayedInMinutesKey = "minimumTotalPlayedInMinutes";

    using BaseProperties::BaseProperties;

    float CooldownPeriodInSeconds() const { return _cooldownPeriodInSeconds; }
    float MinPlayTimeRequiredInSeconds() const { return _minPlayTimeRequiredInSeconds; }
    float MinimumTotalPlayedInMinutes() const { return _minimumTotalPlayedInMinutes; }

private:
    // The section for videos uses the same key text with a default of 300; the two cooldowns are
    // separate settings.
    float _cooldownPeriodInSeconds = GetProperty<float>(CooldownPeriodInSecondsKey, 120);
    float _minPlayTimeRequiredInSeconds = GetProperty<float>(MinPlayTimeRequiredInSecondsKey, 300);
    // In minutes: the default 120 is two hours, or 7200 seconds, while the same number in the
    // cooldown above means two minutes.
    float _minimumTotalPlayedInMinutes = GetProperty<float>(MinimumTotalPlayedInMinutesKey, 120);
};

class NotificationProperties : public BaseProperties {
public:
    static constexpr std::string_view ConsentRequestLevelKey = "consentRequestLevel";
    static constexpr std::string_view MinTimeSecondsKey = "minTimeSeconds";

    using BaseProperties::BaseProperties;

    std::int64_t ConsentRequestLevel() const { return _consentRequestLevel; }
    int MinTimeSeconds() const { return _minTimeSeconds; }

private:
    // Levels count from 1, so the default names the very first one.
    std::int64_t _consentRequestLevel = GetProperty<std::int64_t>(ConsentRequestLevelKey, 1);
    int _minTimeSeconds = GetProperty<int>(MinTimeSecondsKey, 0);
};

/// The servers override these keys as they are spelt here.
class CrossPromoProperties : public BaseProperties {
public:
    static constexpr std::string_view MinimumTotalPlayedInMinutesKey = "minimumTotalPlayedInMinutes";
    static constexpr std::string_view MinimumSessionPlayTimeInSecondsKey = "minimumSessionPlayTimeInSeconds";
    // The spelling "mimimum" is part of the data format. Correcting it here alone would make the
    // lookup miss the stored value and fall back to the default.
    static constexpr std::string_view MimimumUserIdlenessInSecondsKey = "mimimumUserIdlenessInSeconds";
    static constexpr std::string_view MinimumLevelKey = "minimumLevel";
    static constexpr std::string_view ShowInstalledGamesKey = "showInstalledGames";
    static constexpr std::string_view CooldownBetweenPopupsInSecondsKey = "cooldownBetweenPopupsInSeconds";
    // This key carries no unit, unlike its neighbours; the value is served as seconds.
    static constexpr std::string_view CooldownAfterInterstitialInSecondsKey = "cooldownAfterInterstitial";
    // The text speaks of an interstitial and the constant of a promo popup. The constant can be
    // renamed freely, but the text has to match what the balance and the servers send.
    static constexpr std::string_view CooldownPerGameAfterPromoPopupInSecondsKey =
        "cooldownPerGameAfterInterstitialInSeconds";

    using BaseProperties::BaseProperties;

    std::int64_t MinimumTotalPlayedInMinutes() const { return _minimumTotalPlayedInMinutes; }
    std::int64_t MinimumSessionPlayTimeInSeconds() const { return _minimumSessionPlayTimeInSeconds; }
    float MimimumUserIdlenessInSeconds() const { return _mimimumUserIdlenessInSeconds; }
    int MinimumLevel() const { return _minimumLevel; }
    bool ShowInstalledGames() const { return _showInstalledGames; }
    std::int64_t CooldownBetweenPopupsInSeconds() const { return _cooldownBetweenPopupsInSeconds; }
    float CooldownAfterInterstitialInSeconds() const { return _cooldownAfterInterstitialInSeconds; }
    std::int64_t CooldownPerGameAfterPromoPopupInSeconds() const { return _cooldownPerGameAfterPromoPopupInSeconds; }

private:
    // The interstitial section has the same key text with a default of 120 minutes; here it is 10.
    std::int64_t _minimumTotalPlayedInMinutes = GetProperty<std::int64_t>(MinimumTotalPlayedInMinutesKey, 10);
    std::int64_t _minimumSessionPlayTimeInSeconds = GetProperty<std::int64_t>(MinimumSessionPlayTimeInSecondsKey, 120);
    // A float, so fractions of a second are possible, unlike in the whole-numbered limits around
    // it.
    float _mimimumUserIdlenessInSeconds = GetProperty<float>(MimimumUserIdlenessInSecondsKey, 5);
    int _minimumLevel = GetProperty<int>(MinimumLevelKey, 8);
    bool _showInstalledGames = GetProperty<bool>(ShowInstalledGamesKey, false);
    std::int64_t _cooldownBetweenPopupsInSeconds = GetProperty<std::int64_t>(CooldownBetweenPopupsInSecondsKey, 300);
    float _cooldownAfterInterstitialInSeconds = GetProperty<float>(CooldownAfterInterstitialInSecondsKey, 120);
    // The default 28800 seconds is eight hours (8 × 3600). It is counted per game, apart from the
    // five minutes between popups in general.
    std::int64_t _cooldownPerGameAfterPromoPopupInSeconds =
        GetProperty<std::int64_t>(CooldownPerGameAfterPromoPopupInSecondsKey, 28800);
};

} // namespace Mevo
