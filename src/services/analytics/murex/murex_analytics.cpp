/*
 * Runs the analytics library as one object that exists between Initialize and Release, and passes
 * the public calls on to it. That object loads the save file, restores the settings, user
 * properties and event queue from it, fills in the device and app properties, and asks the host
 * for new settings. Events go to the queue, which copies the user properties as they stand at that
 * moment. An auto-saver calls Serialize to put the queue back into the file's root.
 */
#include "services/analytics/murex/murex_analytics.h"

#include "core/packages/project_prefs.h"
#include "core/text/guid.h"
#include "engine/engine.h"
#include "engine/graphics/scene/screen.h"
#include "engine/scene/scene_object.h"
#include "persistence/save_game/package_auto_saver.h"
#include "platform/service_settings.h"
#include "platform/system_info.h"
#include "services/analytics/murex/engagement_tracker.h"
#include "services/analytics/murex/event_queue.h"
#include "values/constants.h"

namespace Mevo::MurexAnalytics {

namespace {

using namespace MurexAnalyticsPackage;
using SaveGame::SaveFile;

constexpr const char* Name = "MurexAnalytics";
// Kept in the player's preferences and not in the save file, so replacing a damaged file does not
// report a first opening again.
constexpr std::string_view HasSentFirstOpenEventKey = "MurexAnalytics_HasSentFirstOpenEvent";
constexpr std::string_view MurexIdKey = "MurexId";
constexpr std::string_view EventQueueKey = "EventQueue";
constexpr std::string_view UserPropertiesKey = "UserProperties";
constexpr std::string_view LastResponseKey = "LastResponse";
constexpr std::string_view PropertiesKey = "Properties";
constexpr float SaveIntervalSeconds = 60;

// Every save holds the id, the settings, the user properties and the queue, so a file that holds anything else and
// lacks one of them has had a key's name damaged: its id or its events would be lost without a word. A file whose queue
// would take more memory than a load may spend is damaged too: the events that it keeps, and the properties that each
// event that it comes to hold copies.
void CheckRoot(const SaveGame::SaveObject& root) {
    // An empty root has lost nothing and passes the check.
    if (root.Count() == 0) return;
    for (const std::string_view key : {MurexIdKey, PropertiesKey, UserPropertiesKey, EventQueueKey}) {
        if (!root.Contains(key)) throw MissingKeyError(fmt::format("The stored {} is missing.", key));
    }
    // The charges apply only to parts that can be read as objects; the loop above has checked just
    // that the keys are there.
    if (SaveGame::SaveObject queue; root.TryGet(EventQueueKey, queue)) EventQueue::ChargeKeptEvents(queue);
    if (SaveGame::SaveObject properties; root.TryGet(UserPropertiesKey, properties))
        UserProperties::ChargeCopies(properties, EventQueue::MaxKeptEvents);
}

SaveFile LoadSaveFile() {
    const auto path = Engine::Current().DataFolder() / Name / "MurexAnalytics.dat";
    SaveFile file;
    // Any load error leads to a new file at the same path, so analytics starts afresh with a new
    // id.
    return SaveFile::TryLoad(path, file, &CheckRoot) == SaveGame::SaveError::None ? file : SaveFile::New(path);
}

// The members depend on one another in the order they are declared, and are destroyed in the
// reverse order. Check both directions before moving one.
class Core final : public SaveGame::IStorageController, public Receiver {
public:
    Core() {
        // Done in the body, when the save file and the property store both exist.
        SetAttributes();
        _runner->SendWebRequest(HttpRequest::Get(ServiceSettings::Current().analyticsUrl + "/get_properties"),
                                {this, &Core::OnProperties});
    }

    ~Core() override {
        if (!_engagementTracker) return; // the engine is ending, and has destroyed all objects
        // The queue requires its runner to be released when it ends, and this runs before any
        // member is destroyed.
        _runner->Release();
        _engagementTracker->Object().Destroy();
    }

    SaveFile& Serialize() override {
        // Only the queue has to be written back here; the id, the settings and the user properties
        // are set in the root's objects as they change.
        _saveFile.Root().Set(EventQueueKey, _eventQueue);
        return _saveFile;
    }

    UserProperties& Properties() { return _userProperties; }
    EventQueue& Queue() { return _eventQueue; }

private:
    // Applies the host's last accepted reply, so its tuning holds from the start, before the new
    // request is answered and even if that fails. It runs while the members are being initialised
    // and needs _storedSettings to be ready.
    EventQueueHandlerProperties LoadSettings() const {
        EventQueueHandlerProperties settings;
        if (std::string reply; _storedSettings.TryGet(LastResponseKey, reply)) settings.TryApplyOverrides(reply);
        return settings;
    }

    void OnProperties(const WebRequest& request) {
        // A reply is stored only once it has been applied, so a failed request or unreadable body
        // leaves the earlier reply in the file.
        if (request.Succeeded() && _settings.TryApplyOverrides(request.Body()))
            _storedSettings.Set(LastResponseKey, request.Body());
    }

    std::string MurexId() {
        std::string id;
        // Creates the id on the first start and stores it at once; later starts find it in the
        // file.
        if (!_saveFile.Root().TryGet(MurexIdKey, id)) _saveFile.Root().Set(MurexIdKey, id = NewGuid());
        return id;
    }

    void SetAttributes() {
        const auto set = [this](MurexUserPropertyType type, const AnalyticsParameters& properties) {
            for (const auto& [key, value] : properties) _userProperties.SetUserProperty(type, key, value);
        };
        // Written on every start, so a stored value from an earlier run is replaced. An empty text
        // is skipped and leaves the old value.
        const SystemInfo& system = SystemInfo::Current();
        set(MurexUserPropertyType::User, {{"murex_id", MurexId()}});
        set(MurexUserPropertyType::Device, {{"platform", system.platform},
                                            {"device_model", system.deviceModel},
                                            {"device_type", system.deviceType},
                                            {"graphics_device_id", std::to_string(system.graphicsId)},
                                            {"graphics_device_name", system.graphicsName},
                                            {"graphics_memory_size", system.graphicsMemoryMegabytes},
                                            {"processor_type", system.processorType},
                                            {"system_memory_size", system.systemMemoryMegabytes},
                                            {"screen_height", Screen::Height()},
                                            {"screen_width", Screen::Width()}});
        set(MurexUserPropertyType::App, {{"app_version", TARNHOLM_VERSION},
                                         {"bundle_name", Constants::AppIdentifier},
                                         {"install_source", system.installSource},
                                         {"install_mode", system.installMode}});
    }

    // First, since the settings, the user properties and the queue are all taken from its root.
    SaveFile _saveFile = LoadSaveFile();
    SaveGame::SaveObject _storedSettings = ObjectAt(_saveFile.Root(), PropertiesKey);
    EventQueueHandlerProperties _settings = LoadSettings();
    std::unique_ptr<RoutineRunner> _runner = RoutineRunner::CreateRuntime(Name);
    UserProperties _userProperties{ObjectAt(_saveFile.Root(), UserPropertiesKey)};
    // The queue keeps references to the runner, the settings and the user properties, so these
    // three must be declared above it.
    EventQueue _eventQueue{ObjectAt(_saveFile.Root(), EventQueueKey), *_runner, _settings, _userProperties};
    // Before the saver, so that the last engagement is queued when the saver hears of the quit.
    Handle<EngagementTracker> _engagementTracker{
        SceneObject::CreatePersistent("EngagementTracker").Add<EngagementTracker>()};
    SaveGame::AutoSaver _autoSaver{*this, Name, SaveIntervalSeconds};
};

// The engine's state holds the pointer, which is null until Initialize has finished.
std::unique_ptr<Core>& Instance() {
    return Engine::State<std::unique_ptr<Core>>();
}

} // namespace

void Initialize() {
    if (IsAvailable() || ServiceSettings::Current().analyticsUrl.empty()) return;
    // What the restorers copy of the texts that the file shares counts against the load, as what its check copies does.
    const CopiedTextBudget copiedTexts(SaveFile::CopiedTextBytes);
    // The pointer is set only after the constructor returns, so an event logged through LogEvent
    // during construction is dropped.
    Instance() = std::make_unique<Core>();
}

bool IsAvailable() {
    return Instance() != nullptr;
}

void Release() {
    // The pointer becomes null before the object is destroyed, so IsAvailable is already false
    // while the destructor runs.
    Instance().reset();
}

void LogEvent(const std::string& eventName, const AnalyticsParameters& eventParams) {
    if (IsAvailable()) Instance()->Queue().LogEvent(eventName, eventParams);
}

void SetUserProperty(MurexUserPropertyType type, const std::string& key, const AnalyticsValue& value) {
    if (IsAvailable()) Instance()->Properties().SetUserProperty(type, key, value);
}

void RemoveUserProperty(MurexUserPropertyType type, const std::string& key) {
    if (IsAvailable()) Instance()->Properties().RemoveUserProperty(type, key);
}

void TrySendFirstOpen() {
    namespace Prefs = ProjectPrefsTool::PlayerProjectPrefs;
    // When the library is not available the flag is left alone, so a later call can still log the
    // event.
    if (!IsAvailable() || Prefs::GetBool(HasSentFirstOpenEventKey, false)) return;
    LogEvent("first_open");
    Prefs::SetBool(HasSentFirstOpenEventKey, true);
}

} // namespace Mevo::MurexAnalytics
