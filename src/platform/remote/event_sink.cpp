/*
 * Stands in for the event-analytics and attribution services by recording their calls in the
 * EventSink that the engine's state holds. Both clients look the sink up on each call and keep no
 * records themselves; the one thing a client holds is its collection switch. Events and
 * attribution records go through Append, which bounds their lists, while user properties and the
 * user id overwrite the value before.
 */
#include "platform/remote/event_sink.h"

#include "engine/engine.h"
#include "platform/device/device_plugins.h"
#include "platform/remote/attribution_sdk.h"

namespace Mevo {

namespace {

// Makes room before adding: with 1000 records held, the oldest goes and the count stays 1000. The
// test for equality relies on the lists growing by one record at a time.
void Append(std::deque<EventSink::Record>& records, EventSink::Record record) {
    if (records.size() == EventSink::Capacity) records.pop_front();
    records.push_back(std::move(record));
}

class DesktopEventAnalytics final : public IEventAnalytics {
public:
    void SetCollectionEnabled(bool enabled) override { _isCollecting = enabled; }
    void LogEvent(const std::string& name, const Parameters& parameters) override {
        if (_isCollecting) Append(EventSink::Current().events, {name, parameters});
    }
    void SetUserProperty(const std::string& key, const std::string& value) override {
        EventSink::Current().userProperties[key] = value;
    }
    void SetUserId(const std::string& userId) override { EventSink::Current().userId = userId; }

private:
    // Off until SetCollectionEnabled(true). Events logged before that are dropped, not held back,
    // whereas user properties and the user id are stored regardless.
    bool _isCollecting = false;
};

class DesktopAttribution final : public IAttributionSdk {
public:
    void Start(const std::string& appToken, Environment environment) override {
        const char* name = environment == Environment::Production ? "production" : "sandbox";
        Track({"start", {{"app_token", appToken}, {"environment", name}}});
    }
    std::string DeviceId() override { return StoredRandomId("desktop_attributionId"); }
    void OnPause() override { Track({"pause"}); }
    void OnResume() override { Track({"resume"}); }
    void TrackAdRevenue(const std::string& source, double revenue, const std::string& currencyCode) override {
        Track({"ad_revenue", {{"source", source}, {"revenue", revenue}, {"currency", currencyCode}}});
    }

private:
    static void Track(EventSink::Record record) { Append(EventSink::Current().attribution, std::move(record)); }
};

} // namespace

EventSink& EventSink::Current() {
    return Engine::State<EventSink>();
}

std::shared_ptr<IEventAnalytics> IEventAnalytics::CreateDesktop() {
    return std::make_shared<DesktopEventAnalytics>();
}

std::shared_ptr<IAttributionSdk> IAttributionSdk::CreateDesktop() {
    return std::make_shared<DesktopAttribution>();
}

} // namespace Mevo
