#include "services/packages_bootstrapper.h"

#include "engine/engine.h"
#include "services/analytics/murex/murex_analytics.h"
#include "services/attribution/attribution_controller.h"
#include "services/device/identifiers.h"
#include "services/device/native_bindings.h"

namespace Mevo {

void PackagesBootstrapper::Initialize() {
    struct Packages {
        bool areInitialized = false;
    };
    if (Engine::State<Packages>().areInitialized) return;
    NativeBindings::Instance().Initialize();
    AdNetwork::Instance().RegisterForAttribution();
    InstallReferrers::Initialize();
    MurexAnalytics::Initialize();
    Engine::State<Packages>().areInitialized = true;
}

} // namespace Mevo
