// The client of the remote-configuration service.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Mevo {

/// Work of the service that is under way. A routine can `co_await` it.
struct ServiceTask {
    enum class State { Running, Completed, Cancelled, Faulted };

    bool IsDone() const { return state != State::Running; }

    State state = State::Running;
    /// The result when it completed; otherwise why it did not.
    std::string text = {};
};

/// Any call may throw. Every task comes to an end.
class IRemoteConfigService {
public:
    /// The result of a dependency check that found nothing missing.
    static constexpr const char* DependenciesAvailable = "Available";

    enum class Source { StaticDefault, AppDefault, Remote };

    struct Value {
        std::string key;
        std::string text;
        Source source = Source::Remote;
    };

    virtual ~IRemoteConfigService() = default;

    /// Fetches a flat JSON object from "/config" and keeps the last answer on disk. Without an address every fetch
    /// succeeds at once with no values.
    static std::shared_ptr<IRemoteConfigService> CreateDesktop();

    virtual std::shared_ptr<const ServiceTask> CheckAndFixDependencies() = 0;
    /// Empty while there is no default app.
    virtual std::string DefaultAppName() = 0;
    virtual std::shared_ptr<const ServiceTask> Fetch() = 0;
    virtual std::vector<Value> Values() = 0;
};

} // namespace Mevo
