#include "services/notifications/notifications_manager.h"

#include "services/notifications/notifications_debug.h"

#include <algorithm>

namespace Mevo::VostrelNotifications {

NotificationsManager::NotificationsManager(std::span<const NotificationChannel> channels) {
    for (const NotificationChannel& channel : channels) {
        if (channel.IsActive) {
            _channels[channel.ChannelId] = channel;
            Notifier::CreateNotificationChannel(channel);
        } else {
            Notifier::DeleteNotificationChannel(channel.ChannelId);
        }
    }
    if (!_channels.contains(LegacyNotificationChannel)) Notifier::DeleteNotificationChannel(LegacyNotificationChannel);
    CancelNotifications();
}

auto NotificationsManager::Find(const INotificationProvider& provider) -> std::vector<Registration>::iterator {
    std::erase_if(_providers, [](const Registration& each) { return each.lifetime.expired(); });
    return std::ranges::find(_providers, &provider, &Registration::provider);
}

void NotificationsManager::RegisterNotificationProvider(INotificationProvider& provider) {
    if (const auto found = Find(provider); found == _providers.end())
        _providers.push_back({&provider, provider.ProviderLifetime()});
    else
        NotificationsDebug.LogWarning(
            "[NotificationsManager] INotificationProvider implementation has already been registered");
}

void NotificationsManager::UnregisterNotificationProvider(INotificationProvider& provider) {
    if (const auto found = Find(provider); found != _providers.end())
        _providers.erase(found);
    else
        NotificationsDebug.LogWarning("[NotificationsManager] INotificationProvider implementation was not registered");
}

std::vector<INotificationProvider*> NotificationsManager::NotificationProviders() const {
    std::vector<INotificationProvider*> providers;
    for (const Registration& each : _providers)
        if (!each.lifetime.expired()) providers.push_back(each.provider);
    return providers;
}

void NotificationsManager::TryScheduleNotifications() const {
    if (!NotificationsEnabled() || PermissionStatus() != NotificationPermissionStatus::Allowed) return;
    CancelNotifications();

    std::vector<NotificationData> notifications;
    for (INotificationProvider* provider : NotificationProviders())
        std::ranges::move(provider->GetNotifications(), std::back_inserter(notifications));
    std::ranges::stable_sort(notifications, {}, &NotificationData::Seconds);

    int badge = 1;
    for (const NotificationData& notification : notifications)
        if (TryScheduleNotification(notification, badge)) ++badge;
}

bool NotificationsManager::TryScheduleNotification(const NotificationData& notification, int badgeCount) const {
    if (_channels.contains(notification.ChannelId)) return Notifier::TryScheduleNotification(notification, badgeCount);
    NotificationsDebug.LogError("[NotificationsManager] Failed to schedule notification, as there is no registered "
                                "INotificationChannel with id: " +
                                notification.ChannelId);
    return false;
}

} // namespace Mevo::VostrelNotifications
