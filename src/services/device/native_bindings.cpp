/*
 * Gives the game facts about the device, opens store pages and switches the spinner. Language,
 * country, density and device id are read from the platform when first needed and then kept in
 * members for the run. The advertising and vendor ids are kept in the preferences by KeptId, so
 * they outlast it.
 */
#include "services/device/native_bindings.h"

#include "core/text/guid.h"
#include "core/text/url.h"
#include "engine/files/preferences.h"
#include "engine/graphics/scene/screen.h"
#include "engine/log/log.h"
#include "engine/math/approximately.h"
#include "platform/device/bridge.h"
#include "platform/device/device_locale.h"
#include "platform/device/device_plugins.h"
#include "platform/links.h"
#include "services/device/identifiers.h"

namespace Mevo::inline VostrelNativeBindings {

namespace {

constexpr std::string_view SubscriptionsPage = "https://play.google.com/store/account/subscriptions";
constexpr std::string_view DisabledId = "00000000-0000-0000-0000-000000000000";

IDevice& Device() {
    return DeviceBridge::Plugin<IDevice>();
}

/// The stored identifier; else the first that a source gives, or a random one, which is then stored.
std::string KeptId(std::string_view key, std::initializer_list<std::string (IDevice::*)()> sources) {
    std::string id = Preferences::GetString(key);
    if (!id.empty()) return id;
    for (const auto source : sources) {
        try {
            id = (Device().*source)();
        } catch (const std::exception&) {
            // The id is still empty here, because the loop stops at the first source that gives
            // one.
            continue;
        }
        // Counts as no answer, so the next source is tried.
        if (id == DisabledId) id.clear();
        if (!id.empty()) break;
    }
    if (id.empty()) id = NewGuid();
    // A random id is stored like a real one, so later calls return it and do not ask the sources
    // again.
    Preferences::SetString(key, id);
    return id;
}

} // namespace

NativeBindings& NativeBindings::Instance() {
    return Engine::State<NativeBindings>();
}

void NativeBindings::Initialize() {
    Device().InitializeAppSetId();
}

// Holds a single entry, such as "de-DE" for language "de" and country "DE". If either part is
// missing it is "en-US".
const std::vector<std::string>& NativeBindings::PreferredLanguages() {
    if (_preferredLanguages.empty()) {
        const IDeviceLocale& locale = DeviceBridge::Plugin<IDeviceLocale>();
        const bool isKnown = !locale.Language().empty() && !locale.Country().empty();
        _preferredLanguages = {isKnown ? locale.Language() + '-' + locale.Country() : "en-US"};
    }
    return _preferredLanguages;
}

const std::string& NativeBindings::CountryCode() {
    // An empty answer is not taken as known, so the next call asks again.
    if (_countryCode.empty()) _countryCode = DeviceBridge::Plugin<IDeviceLocale>().Country();
    return _countryCode;
}

float NativeBindings::Density() {
    // A density of -1 means that it has not been read yet.
    if (Approximately(_density, -1)) _density = Device().Density();
    return _density;
}

DeviceFormFactor NativeBindings::DeviceFormFactor() {
    // Density 1 stands for 160 pixels per inch. A screen of 1080 by 2400 at density 3 has 480 per
    // inch, so it is 2.25 by 5 inches with a diagonal of about 5.5: a phone. Exactly 6 inches is
    // already a tablet.
    const float diagonalInches = glm::length(Screen::Size() / (Density() * 160));
    return diagonalInches < 6 ? DeviceFormFactor::Phone : DeviceFormFactor::Tablet;
}

std::string NativeBindings::DeviceOSVersion() {
    try {
        return Device().OsRelease();
    } catch (const std::exception& exception) {
        Log::Error("[Mevo] Got Exception {}", exception.what());
        return {};
    }
}

const std::string& NativeBindings::DeviceUUID() {
    if (_deviceuuid.empty()) _deviceuuid = Device().AndroidId();
    return _deviceuuid;
}

// May hold the app set id or a random one, if the advertising id could not be had when it was
// first stored. It has its own key, so it can differ from AdvertisingId::UniqueID.
std::string NativeBindings::AdvertisingID() {
    return KeptId("nativebindings_uniqueID", {&IDevice::AdvertisingId, &IDevice::AppSetId});
}

std::string NativeBindings::VendorID() {
    return KeptId("nativebindings_appSetID", {&IDevice::AppSetId});
}

std::string NativeBindings::Referrer() {
    return InstallReferrers::GooglePlayInstallReferrer::ReferrerUrl();
}

void NativeBindings::ShowSpinner() {
    Device().SetSpinnerShown(true);
}

void NativeBindings::HideSpinner() {
    Device().SetSpinnerShown(false);
}

void NativeBindings::RateThisApp(const std::string& appId) {
    Links::Open(std::string(Links::StorePagePrefix) + appId);
}

void NativeBindings::OpenSubscriptions() {
    Links::Open(SubscriptionsPage);
}

void NativeBindings::OpenSubscription(const std::string& appId, const std::string& iapId) {
    // Escaping keeps a character such as & inside an id from starting a new query parameter.
    Links::Open(fmt::format("{}?sku={}&package={}", SubscriptionsPage, Url::Escape(iapId), Url::Escape(appId)));
}

} // namespace Mevo::inline VostrelNativeBindings
