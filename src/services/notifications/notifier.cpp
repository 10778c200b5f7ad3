#include "services/notifications/notifier.h"

#include "platform/device/bridge.h"
#include "platform/device/notification_plugin.h"
#include "services/notifications/notifications_debug.h"

#include <fmt/core.h>

namespace Mevo::VostrelNotifications::Notifier {

namespace {

using Status = NotificationPermissionStatus;

template <class Call>
void CallPlugin(std::string_view failure, Call call) {
    try {
        call(DeviceBridge::Plugin<INotificationPlugin>());
    } catch (const std::exception& exception) {
        NotificationsDebug.LogError(fmt::format("[AndroidNotifier] {}:\n{}", failure, Log::Escaped(exception.what())));
    }
}

std::int32_t ToArgb(const std::optional<Color>& color) {
    if (!color) return -1;
    const auto byte = [](float channel) { return std::uint32_t(int(channel * 255)); };
    return std::int32_t((byte(color->a) << 24) + (byte(color->r) << 16) + (byte(color->g) << 8) + byte(color->b));
}

Status ToStatus(INotificationPlugin::Permission permission) {
    using enum INotificationPlugin::Permission;
    switch (permission) {
    case Allowed: return Status::Allowed;
    case Denied:
    case DeniedAndDontAskAgain: return Status::Denied;
    case NotRequested:
    case RequestPending: return Status::NotDetermined;
    }
    NotificationsDebug.LogError(fmt::format("[AndroidNotifier] Unrecognised permission status {}", int(permission)));
    return Status::Unknown;
}

} // namespace

Status PermissionStatus() {
    Status status = Status::Unknown;
    CallPlugin("Failed to determine PermissionStatus",
               [&](auto& plugin) { status = ToStatus(plugin.PermissionToPost()); });
    return status;
}

void RequestPermissions() {
    if (PermissionStatus() == Status::NotDetermined)
        CallPlugin("Failed to request permission", [](auto& plugin) { plugin.RequestPermission(); });
}

void CreateNotificationChannel(const NotificationChannel& channel) {
    CallPlugin(fmt::format("Failed to create notification channel '{}'", channel.ChannelId), [&](auto& plugin) {
        plugin.CreateNotificationChannel(channel.ChannelId, channel.Name, channel.Description);
    });
}

void DeleteNotificationChannel(const std::string& channelId) {
    CallPlugin(fmt::format("Failed to delete notification channel '{}'", channelId),
               [&](auto& plugin) { plugin.DeleteNotificationChannel(channelId); });
}

bool TryScheduleNotification(const NotificationData& notification, int badgeCount) {
    if (PermissionStatus() != Status::Allowed || notification.Seconds <= 0) return false;
    CallPlugin(fmt::format("Failed to schedule notification '{}'", notification.NotificationId),
               [&](INotificationPlugin& plugin) {
                   plugin.ScheduleNotification({notification.ChannelId, notification.NotificationId,
                                                notification.Seconds, notification.Title,
                                                ToArgb(notification.TitleColor), notification.Description,
                                                ToArgb(notification.DescriptionColor), notification.Sound, badgeCount,
                                                notification.BackgroundImageName});
               });
    return true;
}

void CancelAllNotifications() {
    if (PermissionStatus() == Status::Allowed)
        CallPlugin("Failed to cancel scheduled notifications", [](auto& plugin) { plugin.CancelAllNotifications(); });
}

} // namespace Mevo::VostrelNotifications::Notifier
