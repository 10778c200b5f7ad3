// Where the desktop's event-analytics and attribution calls end: in memory. Nothing here leaves the machine.
#pragma once

#include "platform/remote/event_analytics.h"

#include <deque>
#include <map>

namespace Mevo {

struct EventSink {
    struct Record {
        std::string name;
        IEventAnalytics::Parameters parameters = {};

        bool operator==(const Record&) const = default;
    };

    /// Each list keeps this many of the latest records.
    static constexpr std::size_t Capacity = 1000;

    static EventSink& Current();

    std::deque<Record> events;
    std::map<std::string, std::string> userProperties;
    std::string userId;
    /// "start", "pause", "resume" and "ad_revenue".
    std::deque<Record> attribution;
};

} // namespace Mevo
