#include "services/packages_bootstrapper.h"

#include "engine/engine.h"
#include "engine/log/log.h"
#include "services/analytics/murex/murex_analytics.h"
#include "services/attribution/attribution_controller.h"
#include "services/device/identifiers.h"
#include "services/device/native_bindings.h"

namespace Mevo {

namespace {

/// The game does without a package that cannot start.
template <class Start>
void StartPackage(std::string_view name, Start start) {
    try {
        start();
    } catch (const std::exception& failure) {
        Log::Error("{} is switched off, since it could not start: {}", name, failure.what());
    }
}

} // namespace

void PackagesBootstrapper::Initialize() {
    struct Packages {
        bool areInitialized = false;
    };
    if (std::exchange(Engine::State<Packages>().areInitialized, true)) return;
    StartPackage("The native bindings", [] { NativeBindings::Instance().Initialize(); });
    StartPackage("Attribution", [] {
        AdNetwork::Instance().RegisterForAttribution();
        InstallReferrers::Initialize();
    });
    StartPackage("MurexAnalytics", &MurexAnalytics::Initialize);
}

} // namespace Mevo
