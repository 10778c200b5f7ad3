// The advertising SDK with its mediation adapters.
#pragma once

#include "engine/events/event.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Mevo {

enum class AdType { Video = 0, Interstitial = 1 };

struct AdError {
    int code = 0;
    std::string message;
    std::string domain;
};

struct AdValue {
    /// In millionths of the currency's unit.
    std::int64_t value = 0;
    std::string currencyCode;
    std::string precision;
};

struct AdReward {
    std::string type;
    double amount = 0;
};

/// One loaded advert, to be shown once. Dropping it destroys it. The impression and the reward come before it closes.
class ISdkAdvert {
public:
    virtual ~ISdkAdvert() = default;

    virtual bool CanShow() const = 0;
    virtual void Show() = 0;
    /// Empty when unknown.
    virtual std::string AdapterClassName() const = 0;

    Event<> OpenedEvent;
    Event<const AdError&> FailedToShowEvent;
    Event<> ClosedEvent;
    Event<> ImpressionRecordedEvent;
    Event<> ClickedEvent;
    Event<const AdValue&> PaidEvent;
    Event<const AdReward&> RewardedEvent;
};

class IAdvertSdk {
public:
    /// The player's consent, in the form that each of the four adapters takes it.
    struct AdapterConsent {
        int firstStatus = 1;
        std::string firstMessageVersion;
        bool secondHasUserConsent = false;
        std::string thirdMetadataKey;
        bool thirdMetadataValue = false;
        bool fourthGdprRequired = true;
        std::string fourthConsentString;
    };

    /// The advert, or null and why.
    using LoadCallback = Delegate<void(std::shared_ptr<ISdkAdvert>, const AdError&)>;

    virtual ~IAdvertSdk() = default;

    /// Always has an advert: a labelled placeholder above everything, which earns nothing.
    static std::shared_ptr<IAdvertSdk> CreateDesktop();

    virtual void Initialize(Action completed) = 0;
    virtual void ApplyDefaultRequestConfiguration() = 0;
    virtual void SetConsent(const AdapterConsent& consent) = 0;
    virtual void Load(AdType type, const std::string& adUnitId, LoadCallback completed) = 0;
};

/// From the configuration.
struct AdUnitIds {
    std::string video;
    std::string interstitial;
};

} // namespace Mevo
