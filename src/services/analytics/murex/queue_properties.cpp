/*
 * Supplies the queue's tuning from two sources: a bundled settings resource, which must name the
 * table prefix, and the host's JSON reply, which may override three numbers. Construction throws
 * if the resource is unusable, while a bad reply is logged and reported as false.
 */
#include "services/analytics/murex/queue_properties.h"

#include "core/json/json_helper.h"
#include "engine/files/resources.h"
#include "engine/log/log.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Mevo::MurexAnalyticsPackage {

namespace {

/// An accepted reply is saved whole.
constexpr std::size_t MaxReplySize = std::size_t{64} << 10;

// A missing key gives 0, which means no override. The clamp keeps the cast to int in range: 5e12
// becomes 1,000,000,000.
template <class T>
T NumberAt(const nlohmann::json& reply, const char* key) {
    return static_cast<T>(std::clamp(reply.value(key, 0.0), -1e9, 1e9));
}

} // namespace

EventQueueHandlerProperties::EventQueueHandlerProperties() {
    const auto settings = Resources::Text("MurexAnalytics/MurexAnalyticsSettings");
    if (!settings) {
        throw std::runtime_error(
            "MurexAnalyticsSettings could not be loaded from the text resources. The settings asset must be created.");
    }
    TablePrefix = Json::JsonHelper(*settings).GetString("tablePrefix", "");
    if (TablePrefix.empty()) throw std::runtime_error("The value for 'tablePrefix' is null or empty.");
}

bool EventQueueHandlerProperties::TryApplyOverrides(std::string_view response) {
    if (response.empty()) return false;
    try {
        if (response.size() > MaxReplySize) throw std::length_error("The reply is too long.");
        const auto reply = nlohmann::json::parse(response);
        // A literal null is valid JSON but holds no settings, so it is refused without an error in
        // the log.
        if (reply.is_null()) return false;
        // All three are read before any is applied: if chunkSize has the wrong type, the exception
        // leaves the other two unchanged as well. An accepted reply that lacks a key clears that
        // key's earlier override.
        const auto sendIntervalSeconds = NumberAt<float>(reply, "sendIntervalSeconds");
        const auto maxQueueLength = NumberAt<int>(reply, "maxQueueLength");
        const auto chunkSize = NumberAt<int>(reply, "chunkSize");
        SendIntervalSeconds.ApplyOverride(sendIntervalSeconds);
        MaxQueueLength.ApplyOverride(maxQueueLength);
        ChunkSize.ApplyOverride(chunkSize);
        return true;
    } catch (const std::exception& exception) {
        Log::Error("[MurexAnalytics] Failed to parse overrides with exception: {}", exception.what());
        return false;
    }
}

} // namespace Mevo::MurexAnalyticsPackage
