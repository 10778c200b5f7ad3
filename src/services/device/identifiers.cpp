/*
 * Finds the device's and the installation's identifiers and reads the install referrer. Both
 * identifiers are looked up in memory first; behind that, the advertising id comes from the device
 * or the preferences, and the install id from the Forever storage. Referrer calls are not cached
 * and go to the plug-in each time.
 */
#include "services/device/identifiers.h"

#include "core/text/guid.h"
#include "engine/debug/stack_trace.h"
#include "engine/files/preferences.h"
#include "engine/log/log.h"
#include "persistence/storage/storage.h"
#include "persistence/storage/stored_field.h"
#include "platform/device/bridge.h"
#include "platform/device/device_plugins.h"

namespace Mevo {

namespace {

constexpr std::string_view RandomIdKey = "RandomUniqueID";

// Holds the ids for the rest of the run. An empty text means that none has been found yet.
struct CachedIdentifiers {
    std::string advertisingId;
    std::string installId;
};

// The install id is kept in the root of the lifetime data. One of another kind is no id, and is left as it is.
constexpr FieldList StoredInstallId{Field(&CachedIdentifiers::installId, InstallId::StorageKey)};

// On failure the result is the type's empty value: "" for the URL, 0 for the times and false for a
// flag.
template <class Result>
Result CallReferrer(Result (InstallReferrerPlugin::*method)(), std::string_view attempt) {
    try {
        return (DeviceBridge::Plugin<InstallReferrerPlugin>().*method)();
    } catch (const std::exception& exception) {
        // The stack trace is the game's own and keeps its lines; the reason may come from outside.
        Log::Error(fmt::format("[InstallReferrerGooglePlay] Failed to {}. Reason: {}\nStacktrace:\n{}", attempt,
                               Log::Escaped(exception.what()), CaptureStackTrace()));
        return Result();
    }
}

} // namespace

std::string AdvertisingId::UniqueID() {
    // A reference into the cache, so assigning to it below also keeps the id for later calls.
    std::string& id = Engine::State<CachedIdentifiers>().advertisingId;
    if (!id.empty()) return id;
    try {
        id = DeviceBridge::Plugin<IDevice>().AdvertisingId();
    } catch (const std::exception&) {
        // Has to be read before RandomId, which creates the key. The error is therefore logged
        // only when the random id is first made, and not in every later run.
        const bool hadRandomId = HasRandomId();
        id = RandomId();
        if (!hadRandomId) Log::Error("Failed to get Google AdvertisingId! Generating a randomId.");
    }
    return id;
}

bool AdvertisingId::HasRandomId() {
    return Preferences::HasKey(RandomIdKey);
}

std::string AdvertisingId::RandomId() {
    return StoredRandomId(RandomIdKey);
}

// Looks in memory, then in the storage, and makes a new id only if the storage has no entry at
// all. An entry of another kind gives an empty id and a warning, so that whatever is stored there
// is not overwritten.
std::string InstallId::UniqueInstallId() {
    CachedIdentifiers& cached = Engine::State<CachedIdentifiers>();
    if (!cached.installId.empty()) return cached.installId;
    StorageDictionary root = Storage::Get(StorageLifecycle::Forever)->Root();
    if (StoredInstallId.IsAnyIn(root)) {
        StoredInstallId.ReadUsable(root, cached);
        // Find's result is used without a null check because IsAnyIn has just found an entry, and
        // this key is the only one in the list.
        if (const StoredValue* stored = root.InternalDictionary()->Find(InstallId::StorageKey);
            !stored->As<std::string>())
            StoredFields::WarnReplaced(InstallId::StorageKey, stored->TypeName(), "none");
    } else {
        cached.installId = NewGuid();
        StoredInstallId.Write(root, cached);
        // Saved at once, so that the id handed out now is the one found in the next run.
        Storage::SaveAll();
    }
    return cached.installId;
}

namespace InstallReferrers {

void Initialize() {
    CallReferrer(&InstallReferrerPlugin::Initialize, "Initialize the InstallReferrer");
}

std::string GooglePlayInstallReferrer::ReferrerUrl() {
    return CallReferrer(&InstallReferrerPlugin::GetReferrerUrl, "call 'getReferrerUrl'");
}

std::int64_t GooglePlayInstallReferrer::ReferrerClickTimeStamp() {
    return CallReferrer(&InstallReferrerPlugin::GetReferrerClickTime, "call 'getReferrerClickTime'");
}

std::int64_t GooglePlayInstallReferrer::AppInstallTimeStamp() {
    return CallReferrer(&InstallReferrerPlugin::GetAppInstallTime, "call 'getAppInstallTime'");
}

bool GooglePlayInstallReferrer::InstantExperienceLaunched() {
    return CallReferrer(&InstallReferrerPlugin::GetInstantExperienceLaunched, "call 'getInstantExperienceLaunched'");
}

} // namespace InstallReferrers
} // namespace Mevo
