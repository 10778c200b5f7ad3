// Reports the time that the game has had the focus: every minute, on losing the focus and on quitting.
#pragma once

#include "engine/scene/component.h"
#include "engine/time/date_time.h"

namespace Mevo::MurexAnalyticsPackage {

class EngagementTracker final : public ApplicationListener {
public:
    static constexpr float EventWaitTimeSeconds = 60;

private:
    void OnCreated() override;
    void OnFocus(bool focused) override;
    void OnQuit() override { SendEngagementEvent(); }

    Routine ReportRoutine();
    void SendEngagementEvent();

    DateTime _lastEventSentTime = DateTime::UtcNow();
    bool _isFocused = true;
};

} // namespace Mevo::MurexAnalyticsPackage
