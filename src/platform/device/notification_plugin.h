// The system's local notifications, as the maker's plug-in offers them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Mevo {

/// Any call may throw.
class INotificationPlugin {
public:
    static constexpr const char* ClassName = "net.vostrelhaus.localnotificationscheduler.LocalNotificationScheduler";

    enum class Permission { NotRequested, Allowed, Denied, DeniedAndDontAskAgain, RequestPending };

    struct Notification {
        std::string channelId;
        /// Several may share one id.
        int id = 0;
        int seconds = 0;
        std::string title;
        /// ARGB; -1 for the system's own colour.
        std::int32_t titleColor = -1;
        std::string description;
        std::int32_t descriptionColor = -1;
        bool sound = false;
        int badgeCount = 0;
        std::optional<std::string> backgroundImageName;
    };

    virtual ~INotificationPlugin() = default;

    /// Shows, through the desktop's notification service if one runs, those that fall due while the game is minimised.
    static std::shared_ptr<INotificationPlugin> CreateDesktop();

    virtual Permission PermissionToPost() = 0;
    virtual void RequestPermission() = 0;
    virtual void CreateNotificationChannel(const std::string& id, const std::string& name,
                                           const std::string& description) = 0;
    virtual void DeleteNotificationChannel(const std::string& id) = 0;
    virtual void ScheduleNotification(const Notification& notification) = 0;
    virtual void CancelAllNotifications() = 0;
};

} // namespace Mevo
