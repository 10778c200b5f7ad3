// Facts about the device and a few actions on it, asked of the platform once and then remembered.
#pragma once

#include <string>
#include <vector>

namespace Mevo::inline VostrelNativeBindings {

enum class DeviceFormFactor { Desktop = 0, Tablet = 1, Phone = 2, MacOSDesktop = 3 };

/// The platform's failures reach the caller, except where a fallback is named.
class NativeBindings {
public:
    static NativeBindings& Instance();

    void Initialize();

    /// One entry, such as "de-AT"; "en-US" unless both halves are known.
    const std::vector<std::string>& PreferredLanguages();
    const std::string& CountryCode();
    float Density();
    VostrelNativeBindings::DeviceFormFactor DeviceFormFactor();
    /// Empty, after an error, when it cannot be read.
    std::string DeviceOSVersion();

    const std::string& DeviceUUID();
    /// The advertising id, else the app set id, else a random one; the first answer is kept for ever.
    std::string AdvertisingID();
    std::string UniqueID() { return AdvertisingID(); }
    /// The app set id, else a random one; the first answer is kept for ever.
    std::string VendorID();

    std::string Referrer();
    std::string JsonReferrer() { return {}; }

    void ShowSpinner();
    void HideSpinner();
    void RateThisApp(const std::string& appId);
    void OpenSubscriptions();
    void OpenSubscription(const std::string& appId, const std::string& iapId);

private:
    float _density = -1;
    std::string _deviceuuid;
    std::string _countryCode;
    std::vector<std::string> _preferredLanguages;
};

using INativeBindings = NativeBindings;
using AndroidNativeBindings = NativeBindings;

} // namespace Mevo::inline VostrelNativeBindings
