/*
 * Passes start-up, pause and advert revenue on to the attribution SDK, and drops each of them
 * while the player's answer is Declined. A player who has not answered yet does not hold them
 * back.
 */
#include "services/attribution/attribution_controller.h"

#include "engine/log/log.h"
#include "platform/device/bridge.h"
#include "platform/remote/attribution_sdk.h"
#include "platform/service_settings.h"
#include "services/analytics/analytics.h"
#include "services/consent/consent_manager.h"

namespace Mevo {

namespace {

struct Attribution {
    bool isInitialized = false;
};

IAttributionSdk& Sdk() {
    return DeviceBridge::Plugin<IAttributionSdk>();
}

} // namespace

void AttributionController::Initialize() {
    // A call dropped because of Declined leaves the flag unset, so a later one can still start the
    // SDK.
    if (Engine::State<Attribution>().isInitialized || ConsentManager::HasDeclined()) return;
    Sdk().Start(ServiceSettings::Current().attributionAppToken, IAttributionSdk::Environment::Production);
    // Set only after Start has returned, so a Start that throws leaves the next call free to try
    // again.
    Engine::State<Attribution>().isInitialized = true;
    if (const std::string id = Sdk().DeviceId(); !id.empty()) Analytics::SetAttributionId(id);
}

void AttributionController::HandleApplicationPause(bool paused) {
    if (!Engine::State<Attribution>().isInitialized || ConsentManager::HasDeclined()) return;
    if (paused)
        Sdk().OnPause();
    else
        Sdk().OnResume();
}

// A value of 2,500,000 is sent as 2.5.
void AttributionController::VideoAdRevenue(std::int64_t value, const std::string& currencyCode) {
    if (ConsentManager::HasDeclined()) return;
    try {
        Sdk().TrackAdRevenue(IAttributionSdk::AdvertisingSdkSource, static_cast<double>(value) / 1e6, currencyCode);
    } catch (const std::exception& exception) {
        Log::Error("[AttributionController] Failed to send VideoAdRevenue:\n{}", exception.what());
    }
}

AdNetwork& AdNetwork::Instance() {
    return Engine::State<AdNetwork>();
}

} // namespace Mevo
