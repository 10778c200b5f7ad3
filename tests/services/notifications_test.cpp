/*
 * Puts a notification scheduler through pause, resume and quit by hand and checks what reaches a
 * recorder in place of the platform. The fixture registers one provider, whose delays are unsorted
 * and include a zero, and every expectation reads the recorder's channels or its scheduled list.
 * The switch and the permission are plain fields that a test sets before the call they should
 * affect.
 */
#include "engine/support/engine_test.h"
#include "localization/localization.h"
#include "platform/support/recorded_notifications.h"
#include "services/notifications/notification_scheduler.h"

#include <gmock/gmock.h>

namespace Mevo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;

struct Provider : INotificationProvider {
    explicit Provider(std::vector<int> seconds) : delays(std::move(seconds)) {}
    std::vector<NotificationData> GetNotifications() override {
        std::vector<NotificationData> notifications;
        for (const int delay : delays)
            notifications.emplace_back(NotificationId::ComeBack, channel, delay, "Hi", false);
        return notifications;
    }
    std::vector<int> delays;
    NotificationChannelId channel = NotificationChannelId::General;
};

class Notifications : public EngineTest {
protected:
    Notifications() {
        Localization::SetCurrentCulture(Localization::AvailableCultures().front());
        // Planted before the scheduler sets up its channels, and absent from the three names the
        // pause test expects, so setup has to remove it.
        system.channels.insert("LocalNotificationScheduler");
        scheduler.ResolveDependencies([this] { return switchedOn; });
        scheduler.RegisterNotificationBearer(provider);
    }

    std::vector<std::pair<int, int>> DelaysAndBadges() const {
        std::vector<std::pair<int, int>> pairs;
        for (const auto& each : system.scheduled) pairs.emplace_back(each.seconds, each.badgeCount);
        return pairs;
    }

    RecordedNotifications& system = RecordedNotifications::Install();
    bool switchedOn = true;
    Provider provider{{300, 0, 120}};
    // Declared after the provider it is given, so it is destroyed first and never outlives it.
    NotificationScheduler scheduler{StorageDictionary()};
};

TEST_F(Notifications, APauseSchedulesThemInOrderAndResumingCancelsThem) {
    EXPECT_THAT(system.channels, ElementsAre("FreeRewards", "General", "Profit"));
    scheduler.RegisterNotificationBearer(provider);
    // This provider dies at the end of the statement, so its delay of 5 must not turn up below.
    scheduler.RegisterNotificationBearer(*std::make_unique<Provider>(std::vector{5}));
    Provider stray({7});
    stray.channel = NotificationChannelId(9);
    scheduler.RegisterNotificationBearer(stray);

    scheduler.HandleApplicationPause(true);
    // Of 300, 0 and 120 the zero is dropped and the rest are sorted, with badges counting up from
    // 1. Registering the provider twice adds no duplicates.
    EXPECT_THAT(DelaysAndBadges(), ElementsAre(Pair(120, 1), Pair(300, 2)));
    EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr("no registered INotificationChannel with id: 9")));
    scheduler.HandleApplicationPause(false);
    EXPECT_TRUE(system.scheduled.empty());
}

TEST_F(Notifications, NothingIsScheduledWhenSwitchedOffOrDenied) {
    switchedOn = false;
    scheduler.HandleApplicationQuit();
    // Switched back on, so that only the denied permission can hold back the second quit.
    switchedOn = true;
    system.permission = INotificationPlugin::Permission::Denied;
    scheduler.RequestNotificationPermissions();
    scheduler.HandleApplicationQuit();
    EXPECT_TRUE(system.scheduled.empty());
}

} // namespace
} // namespace Mevo
