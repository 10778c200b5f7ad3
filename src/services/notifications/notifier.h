// The permission rules in front of the platform's notifications. The platform's failures are logged and swallowed.
#pragma once

#include "services/notifications/notification_data.h"

namespace Mevo::VostrelNotifications {

enum class NotificationPermissionStatus { Allowed = 0, Denied = 1, NotDetermined = 2, Unknown = 3 };

namespace Notifier {

NotificationPermissionStatus PermissionStatus();
/// Asks only while the permission is not determined.
void RequestPermissions();

void CreateNotificationChannel(const NotificationChannel& channel);
void DeleteNotificationChannel(const std::string& channelId);

/// False without permission, or when it is not in the future.
bool TryScheduleNotification(const NotificationData& notification, int badgeCount);
void CancelAllNotifications();

} // namespace Notifier

} // namespace Mevo::VostrelNotifications
