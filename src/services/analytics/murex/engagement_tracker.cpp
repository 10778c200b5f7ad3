/*
 * Measures focused time as the gap between two sends. Each send moves the time stamp, even when
 * nothing is logged, so time without focus is discarded and not added to the next report.
 */
#include "services/analytics/murex/engagement_tracker.h"

#include "engine/engine.h"
#include "services/analytics/murex/murex_analytics.h"

namespace Mevo::MurexAnalyticsPackage {

void EngagementTracker::OnCreated() {
    _isFocused = Engine::Current().IsFocused();
    StartRoutine(ReportRoutine());
}

void EngagementTracker::OnFocus(bool focused) {
    // Must come before the flag changes, so that the time just ended is judged by the old state.
    SendEngagementEvent();
    _isFocused = focused;
}

Routine EngagementTracker::ReportRoutine() {
    for (;;) {
        co_await RealSeconds(EventWaitTimeSeconds);
        SendEngagementEvent();
    }
}

void EngagementTracker::SendEngagementEvent() {
    const DateTime now = DateTime::UtcNow();
    const TimeSpan elapsed = now - std::exchange(_lastEventSentTime, now);
    if (!_isFocused || elapsed <= TimeSpan::Zero()) return;
    // The endpoint reads "seconds" as milliseconds.
    MurexAnalytics::LogEvent("engagement", {{"seconds", elapsed.Ticks() / TimeSpan::TicksPerMillisecond}});
}

} // namespace Mevo::MurexAnalyticsPackage
