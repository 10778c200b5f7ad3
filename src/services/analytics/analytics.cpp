/*
 * Sends events and user properties to two receivers: the remote service, which RemoteService looks
 * up for each call, and Murex. A flag for each receiver picks who gets them, and Murex still gets
 * its copy when the remote lookup gives null. Event values reach the remote service through
 * ToRemote, which keeps numbers and sends the rest as text cut by TrimValue.
 */
#include "services/analytics/analytics.h"

#include "engine/engine.h"
#include "engine/log/log.h"
#include "platform/remote/event_analytics.h"
#include "services/analytics/murex/murex_analytics.h"
#include "services/consent/consent_manager.h"
#include "services/server/remote_config_server.h"

namespace Mevo::Analytics {

namespace {

// Asked anew for each call, so a declined consent counts from the next event on. Callers must
// check for null.
IEventAnalytics* RemoteService() {
    if (!RemoteConfigServer::IsAvailable() || ConsentManager::HasDeclined()) return nullptr;
    return Engine::FindService<IEventAnalytics>();
}

std::string TextOf(const AnalyticsValue& value) {
    return std::visit(
        []<class T>(const T& held) -> std::string {
            if constexpr (std::is_same_v<T, std::monostate>)
                return "null";
            else
                return fmt::format("{}", held);
        },
        value);
}

IEventAnalytics::Value ToRemote(const AnalyticsValue& value) {
    if (const auto* number = std::get_if<double>(&value)) return *number;
    if (const auto* number = std::get_if<std::int64_t>(&value)) return *number;
    return TrimValue(TextOf(value));
}

} // namespace

// Counts UTF-16 units over UTF-8 bytes and cuts only where a character starts. After 99 ASCII
// letters, a four-byte emoji brings the count to 101, so the cut falls at 99 and the emoji goes
// whole.
std::string TrimValue(const std::string& value) {
    int units = 0;
    std::size_t cut = value.size();
    for (std::size_t index = 0; index < value.size(); ++index) {
        const auto byte = static_cast<unsigned char>(value[index]);
        if ((byte & 0xC0) == 0x80) continue;
        // A lead byte from 0xF0 up starts a character that takes a surrogate pair in UTF-16.
        units += byte >= 0xF0 ? 2 : 1;
        // The minimum keeps the first overrun, while the loop runs on so that the warning can give
        // the full length.
        if (units > MaxParameterValueLength) cut = std::min(cut, index);
    }
    if (cut == value.size()) return value;
    Log::Warning("[Analytics]: ValueParameter string value too long! Max length {}, current length {}.",
                 MaxParameterValueLength, units);
    return value.substr(0, cut);
}

void LogEvent(const std::string& eventName, const AnalyticsParameters& parameters, bool sendToRemoteService,
              bool sendToMurex) {
    if (IEventAnalytics* remote = sendToRemoteService ? RemoteService() : nullptr) {
        IEventAnalytics::Parameters converted;
        for (const auto& [name, value] : parameters) converted.emplace_back(name, ToRemote(value));
        remote->LogEvent(eventName, converted);
    }
    if (sendToMurex) MurexAnalytics::LogEvent(eventName, parameters);
}

void SetUserProperty(const std::string& key, const std::string& remoteValue, const AnalyticsValue& murexValue,
                     bool sendToRemoteService, bool sendToMurex) {
    if (IEventAnalytics* remote = sendToRemoteService ? RemoteService() : nullptr)
        remote->SetUserProperty(key, remoteValue);
    if (sendToMurex) MurexAnalytics::SetUserProperty(MurexUserPropertyType::User, key, murexValue);
}

void SetUserProperty(const std::string& key, const AnalyticsValue& value, bool sendToRemoteService, bool sendToMurex) {
    SetUserProperty(key, TextOf(value), value, sendToRemoteService, sendToMurex);
}

void SetVendorId(const std::string& vendorId) {
    // Murex is switched off here because it takes the vendor id as a Device property, not a User
    // one.
    SetUserProperty(UserPropertyVendorId, vendorId, true, false);
    MurexAnalytics::SetUserProperty(MurexUserPropertyType::Device, UserPropertyVendorId, vendorId);
}

void SetUserID(const std::string& userId) {
    if (IEventAnalytics* remote = RemoteService()) remote->SetUserId(userId);
    MurexAnalytics::SetUserProperty(MurexUserPropertyType::User, UserPropertyInstallId, userId);
}

} // namespace Mevo::Analytics
