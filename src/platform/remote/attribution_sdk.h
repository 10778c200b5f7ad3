// The client of the attribution service. Any call may throw.
#pragma once

#include <memory>
#include <string>

namespace Mevo {

class IAttributionSdk {
public:
    enum class Environment { Sandbox, Production };

    /// The source of revenue that the mobile advertising SDK reported.
    static constexpr const char* AdvertisingSdkSource = "mobile_ads_sdk";

    virtual ~IAttributionSdk() = default;

    /// Writes to the EventSink.
    static std::shared_ptr<IAttributionSdk> CreateDesktop();

    virtual void Start(const std::string& appToken, Environment environment) = 0;
    /// Empty while there is none.
    virtual std::string DeviceId() = 0;
    virtual void OnPause() = 0;
    virtual void OnResume() = 0;
    virtual void TrackAdRevenue(const std::string& source, double revenue, const std::string& currencyCode) = 0;
};

} // namespace Mevo
