#include "services/notifications/notification_scheduler.h"

#include "localization/localization.h"

#include <array>

namespace Mevo {

namespace {

std::array<NotificationChannel, 3> GameChannels() {
    const auto channel = [](NotificationChannelId id, const char* nameKey, const ILocalizedString& description) {
        return NotificationChannel{ToString(id), Localization::Key(nameKey).Translate(), description.Translate()};
    };
    return {channel(NotificationChannelId::General, "general",
                    Localization::Format(Localization::Key("general_notifications_description"),
                                         {Localization::Key("game_name")})),
            channel(NotificationChannelId::Profit, "profit", Localization::Key("profit_notifications_description")),
            channel(NotificationChannelId::FreeRewards, "free_rewards",
                    Localization::Key("free_rewards_notifications_description"))};
}

} // namespace

NotificationScheduler::LocalNotificationManager::LocalNotificationManager(Switch notificationsOn)
    : NotificationsManager(GameChannels()), _notificationsOn(std::move(notificationsOn)) {}

void NotificationScheduler::ResolveDependencies(Switch notificationsOn) {
    _manager.emplace(std::move(notificationsOn));
    RequestNotificationPermissions();
}

} // namespace Mevo
