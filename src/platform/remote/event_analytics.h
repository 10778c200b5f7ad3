// The client of the remote event-analytics service.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Mevo {

// Parameters are an ordered list of pairs, so they keep the caller's order and a name given twice
// stays twice.
class IEventAnalytics {
public:
    using Value = std::variant<std::string, std::int64_t, double>;
    using Parameters = std::vector<std::pair<std::string, Value>>;

    virtual ~IEventAnalytics() = default;

    /// Writes to the EventSink.
    static std::shared_ptr<IEventAnalytics> CreateDesktop();

    // Does nothing unless overridden, so an implementation without such a switch can leave it out.
    // The desktop one overrides it and starts with collection off.
    virtual void SetCollectionEnabled(bool /*enabled*/) {}
    virtual void LogEvent(const std::string& name, const Parameters& parameters) = 0;
    virtual void SetUserProperty(const std::string& key, const std::string& value) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
};

} // namespace Mevo
