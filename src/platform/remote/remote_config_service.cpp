/*
 * Loads a flat set of configuration values from a server and falls back on the last good answer,
 * kept on disk. CheckAndFixDependencies creates the cache folder and activates the cached answer;
 * Fetch starts Download, which activates the reply and stores it if that worked. Both routes pass
 * through Activate, the one place that fills the list that Values() copies out. A caller learns
 * the outcome from the returned task, whose state stays Running until the download has been dealt
 * with.
 */
#include "platform/remote/remote_config_service.h"

#include "core/json/json_tool.h"
#include "core/text/utf8.h"
#include "engine/engine.h"
#include "engine/files/file_system.h"
#include "engine/log/log.h"
#include "engine/routines/routine_runner.h"
#include "platform/service_settings.h"

namespace Mevo {

namespace {

using State = ServiceTask::State;

constexpr std::size_t MaxReplySize = HttpRequest::DefaultMaximumReplyBytes;
/// More than the balance has values, so that a configuration may change every one of them.
constexpr std::size_t MaxValues = 4096;

std::shared_ptr<const ServiceTask> Completed(std::string result = {}) {
    return std::make_shared<ServiceTask>(ServiceTask{State::Completed, std::move(result)});
}

class DesktopRemoteConfig final : public IRemoteConfigService {
public:
    // Activating the cache makes the last answer available before any fetch, or without one. A
    // cached text that Activate refuses is passed over, and the result is the same.
    std::shared_ptr<const ServiceTask> CheckAndFixDependencies() override {
        if (!Address().empty()) {
            FileSystem& files = Engine::Current().Files();
            files.CreateFolders(CacheFile().parent_path());
            if (const auto cached = files.TryRead(CacheFile())) Activate(*cached);
        }
        return Completed(DependenciesAvailable);
    }

    std::string DefaultAppName() override { return "Tarnholm"; }
    std::vector<Value> Values() override { return _values; }

    std::shared_ptr<const ServiceTask> Fetch() override {
        if (Address().empty()) return Completed();
        const auto task = std::make_shared<ServiceTask>();
        RoutineRunner::Instance().StartRoutine(Download(task));
        return task;
    }

private:
    static const std::string& Address() { return ServiceSettings::Current().remoteConfigUrl; }
    static FileSystem::Path CacheFile() { return Engine::Current().DataFolder() / "RemoteConfig" / "config.json"; }

    // The task is taken by value: the coroutine then owns a share of it across the wait, even if
    // the caller has let go of its own.
    Routine Download(std::shared_ptr<ServiceTask> task) {
        const auto request = WebRequest::Send(HttpRequest::Get(Address() + "/config"));
        co_await request;

        // Being offline is nothing to report, so only a wrong answer is a fault.
        if (!request->Succeeded()) {
            *task = {State::Cancelled, request->Error()};
        } else if (!Activate(request->Body())) {
            *task = {State::Faulted, "The answer is no JSON object of a usable size."};
        } else {
            // Reached only once Activate has accepted the body, so a bad answer cannot replace a
            // good one on disk.
            Keep(request->Body());
            task->state = State::Completed;
        }
    }

    // Every check comes before the clear, so a refused answer leaves the previous values in force.
    // An accepted one replaces them as a whole: a key it lacks is gone, and an empty object leaves
    // no values.
    bool Activate(std::string_view json) {
        if (json.size() > MaxReplySize) return false;
        const Json::Value root = Json::Decode(Utf8::Sanitize(json));
        const auto* object = root.GetIf<Json::Object>();
        if (!object || object->size() > MaxValues) return false;
        _values.clear();
        for (const auto& [key, value] : *object) {
            // Strings are taken as they are, numbers and booleans as their JSON text, so true
            // becomes "true". Nulls, arrays and nested objects are skipped without failing the
            // rest.
            if (const auto* text = value.GetIf<std::string>())
                _values.push_back({key, *text});
            else if (value.GetIf<double>() || value.GetIf<bool>())
                _values.push_back({key, Json::Encode(value)});
        }
        return true;
    }

    static void Keep(const std::string& json) {
        try {
            FileSystem& files = Engine::Current().Files();
            // An answer equal to the stored one is not written again. A write that fails is only
            // logged, since the new values are already active.
            if (files.TryRead(CacheFile()) != json) files.WriteAtomically(CacheFile(), json);
        } catch (const std::system_error& failure) {
            Log::Warning("Cannot keep the remote configuration: {}", failure.what());
        }
    }

    std::vector<Value> _values;
};

} // namespace

std::shared_ptr<IRemoteConfigService> IRemoteConfigService::CreateDesktop() {
    return std::make_shared<DesktopRemoteConfig>();
}

} // namespace Mevo
