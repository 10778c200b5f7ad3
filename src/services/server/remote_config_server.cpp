/*
 * Starts the remote-configuration service, fetches its values and turns some of them into
 * overrides of game properties. Start-up results live in engine-wide state shared by all
 * instances, while the parsed values belong to one instance. InitApp has to complete before an
 * instance can take values, because the constructor and SyncWithServer both ask IsAvailable first.
 * Failures of the service are logged and end up as a false result rather than an exception.
 */
#include "services/server/remote_config_server.h"

#include "core/text/strings.h"
#include "engine/log/log.h"
#include "persistence/storage/storage.h"
#include "platform/device/bridge.h"
#include "platform/remote/event_analytics.h"
#include "platform/remote/remote_config_service.h"

namespace Mevo {

namespace {

constexpr std::string_view OverridePrefix = "property_";

struct AppState {
    bool initSuccess = false;
    bool isAnalyticsEnabled = false;
    StorageWarning storageWarning = StorageWarning::None;
};

AppState& App() {
    return Engine::State<AppState>();
}

IRemoteConfigService& Service() {
    return DeviceBridge::Plugin<IRemoteConfigService>();
}

/// Logs how a finished task fell short, if it did.
bool HasCompleted(const ServiceTask& task, std::string_view work) {
    if (task.state == ServiceTask::State::Cancelled)
        Log::Warning("[RemoteConfigServer] The {} was cancelled: {}", work, task.text);
    if (task.state == ServiceTask::State::Faulted)
        Log::Error("[RemoteConfigServer] The {} failed: {}", work, task.text);
    // A task in any state but Completed counts as a failure, even one for which nothing was
    // logged.
    return task.state == ServiceTask::State::Completed;
}

void CreateServiceInstance() {
    App().isAnalyticsEnabled = true;
    Log::Info("[RemoteConfigServer] Created the app {}", Service().DefaultAppName());
    DeviceBridge::Plugin<IEventAnalytics>().SetCollectionEnabled(App().isAnalyticsEnabled);
    // Set last, so that an exception from the service calls above leaves IsAvailable answering
    // false.
    App().initSuccess = true;
}

// The result goes out through a reference because a routine returns no value. The caller's
// variable must outlive the routine, and must start as false, since an exception leaves it
// untouched.
Routine Fetch(bool& isFetched) {
    try {
        const auto task = Service().Fetch();
        co_await task;
        isFetched = HasCompleted(*task, "fetch");
    } catch (const std::exception& exception) {
        Log::Error("[RemoteConfigServer] Cannot fetch: {}", exception.what());
    }
}

} // namespace

Routine RemoteConfigServer::InitApp() {
    // Both results are reset first, so a repeated start that fails does not keep the success or
    // the warning of the one before.
    App().storageWarning = StorageWarning::None;
    App().initSuccess = false;
    try {
        const auto task = Service().CheckAndFixDependencies();
        co_await task;
        if (!HasCompleted(*task, "dependency check")) co_return;
        if (task->text == IRemoteConfigService::DependenciesAvailable)
            CreateServiceInstance();
        else
            Log::Warning("[RemoteConfigServer] Cannot resolve the dependencies: {}", task->text);
    } catch (const std::exception& exception) {
        Log::Error("[RemoteConfigServer] Cannot start: {}", exception.what());
        App().storageWarning = Storage::GetStorageWarning(exception);
    }
}

bool RemoteConfigServer::IsAvailable() {
    bool hasApp = false;
    // The engine is asked first, so its state is not touched when it is not running. The answer
    // stays false unless a name that is not empty has been read.
    if (Engine::IsRunning() && App().initSuccess) Log::Guarded([&] { hasApp = !Service().DefaultAppName().empty(); });
    return hasApp;
}

bool RemoteConfigServer::IsAnalyticsEnabled() {
    return App().isAnalyticsEnabled;
}

StorageWarning RemoteConfigServer::AppStorageWarning() {
    return App().storageWarning;
}

RemoteConfigServer::RemoteConfigServer() {
    if (IsAvailable())
        _lastSyncSuccess = ParseProperties();
    else
        Log::Warning("[RemoteConfigServer] The app was not created, so no fetched values are taken.");
}

Routine RemoteConfigServer::SyncWithServer(TextMap) {
    bool isFetched = false;
    if (IsAvailable())
        co_await Fetch(isFetched);
    else
        Log::Warning("[RemoteConfigServer] The service is unavailable.");
    // A failed fetch skips the parsing, so the values from the last successful reading stay in
    // use. The event is raised on failure as well, which lets listeners stop waiting.
    _lastSyncSuccess = isFetched && ParseProperties();
    ServerSyncEvent.Raise(_lastSyncSuccess);
}

// Replaces the whole set, so a key that the service no longer holds disappears. Finding no values
// still counts as success; an exception while reading does not.
bool RemoteConfigServer::ParseProperties() {
    _properties.Clear();
    try {
        for (const auto& [key, text, source] : Service().Values()) {
            // Static defaults are left out, because taking them in would let them override the
            // game's own properties.
            if (source != IRemoteConfigService::Source::StaticDefault) _properties.Set(key, text);
        }
    } catch (const std::exception& exception) {
        Log::Error("[RemoteConfigServer] Cannot read the configuration: {}", exception.what());
        return false;
    }
    if (!_properties.empty()) Log::Info("[RemoteConfigServer] Activating {} fetched values", _properties.size());
    return true;
}

TextMap RemoteConfigServer::OverridenGameProperties() const {
    TextMap overrides;
    for (const auto& [remoteKey, value] : _properties) {
        if (!remoteKey.starts_with(OverridePrefix)) continue;
        std::string key = Strings::Replace(remoteKey, OverridePrefix, "");
        // Earlier underscores stay part of the name: "property_shop_item_price" becomes
        // "shop_item_price" and then "shop_item.price". "property_cash" leaves "cash", which has
        // no underscore to turn into a dot, and is skipped.
        const std::size_t dot = key.rfind('_');
        if (dot == key.npos) continue;
        key[dot] = '.';
        overrides.Set(key, value);
    }
    return overrides;
}

} // namespace Mevo
