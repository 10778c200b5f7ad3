// Keeps the channels and the providers, and schedules all their notifications at once.
#pragma once

#include "services/notifications/notifier.h"

#include <map>
#include <span>

namespace Mevo::VostrelNotifications {

class NotificationsManager {
public:
    static constexpr const char* LegacyNotificationChannel = "LocalNotificationScheduler";

    /// Creates the active channels, deletes the others, and cancels whatever an earlier run scheduled.
    explicit NotificationsManager(std::span<const NotificationChannel> channels);
    virtual ~NotificationsManager() = default;

    /// The game's own switch.
    virtual bool NotificationsEnabled() const = 0;

    void RegisterNotificationProvider(INotificationProvider& provider);
    void UnregisterNotificationProvider(INotificationProvider& provider);
    std::vector<INotificationProvider*> NotificationProviders() const;
    const std::map<std::string, NotificationChannel>& NotificationChannels() const { return _channels; }

    NotificationPermissionStatus PermissionStatus() const { return Notifier::PermissionStatus(); }
    void RequestPermissions() const { Notifier::RequestPermissions(); }
    void CancelNotifications() const { Notifier::CancelAllNotifications(); }

    /// Replaces what is scheduled, earliest first, with badges counting up from 1.
    void TryScheduleNotifications() const;
    bool TryScheduleNotification(const NotificationData& notification, int badgeCount) const;

private:
    struct Registration {
        INotificationProvider* provider;
        std::weak_ptr<const void> lifetime;
    };

    std::vector<Registration>::iterator Find(const INotificationProvider& provider);

    std::map<std::string, NotificationChannel> _channels;
    std::vector<Registration> _providers;
};

} // namespace Mevo::VostrelNotifications
