// The game's side of local notifications: they are scheduled when it leaves the screen and cancelled when it returns.
#pragma once

#include "persistence/storage/storage_dictionary.h"
#include "services/notifications/notifications_manager.h"

#include <functional>
#include <optional>

namespace Mevo {

class NotificationScheduler final : public ICanSerialize {
public:
    /// Reads the player's setting.
    using Switch = std::function<bool()>;

    class LocalNotificationManager final : public VostrelNotifications::NotificationsManager {
    public:
        /// With the game's three channels, named in the current language.
        explicit LocalNotificationManager(Switch notificationsOn);

        bool NotificationsEnabled() const override { return _notificationsOn(); }

        void ApplicationPaused(bool paused) const { paused ? SetNotifications() : CancelNotifications(); }
        void ApplicationQuit() const { SetNotifications(); }
        void RequestNotificationPermissions() const { RequestPermissions(); }
        void SetNotifications() const { TryScheduleNotifications(); }

    private:
        Switch _notificationsOn;
    };

    explicit NotificationScheduler(Switch notificationsOn) { ResolveDependencies(std::move(notificationsOn)); }
    explicit NotificationScheduler(StorageDictionary storage) : _storage(storage) {}
    void ResolveDependencies(Switch notificationsOn);
    StorageDictionary Serialize() override { return _storage; }

    void RegisterNotificationBearer(INotificationProvider& bearer) { _manager->RegisterNotificationProvider(bearer); }
    void UnregisterNotificationBearer(INotificationProvider& bearer) {
        _manager->UnregisterNotificationProvider(bearer);
    }

    void HandleApplicationPause(bool paused) const { _manager->ApplicationPaused(paused); }
    void HandleApplicationQuit() const { _manager->ApplicationQuit(); }
    void RequestNotificationPermissions() const { _manager->RequestNotificationPermissions(); }

private:
    StorageDictionary _storage;
    std::optional<LocalNotificationManager> _manager;
};

} // namespace Mevo
