// Stands in for the system's notifications and remembers what is scheduled.
#pragma once

#include "engine/engine.h"
#include "platform/device/notification_plugin.h"

#include <set>
#include <vector>

namespace Mevo {

// Keeps channels and scheduled notifications in containers that a test can read, in place of
// posting anything. Permission starts as NotRequested and turns Allowed once requested. Cancelling
// empties the schedule but leaves the channels.
struct RecordedNotifications final : INotificationPlugin {
    static RecordedNotifications& Install() {
        const auto plugin = std::make_shared<RecordedNotifications>();
        Engine::Provide<INotificationPlugin>(plugin);
        // The local pointer ends here, so the reference is good only while another owner, such as
        // the engine, holds the plugin.
        return *plugin;
    }

    Permission PermissionToPost() override { return permission; }
    void RequestPermission() override { permission = Permission::Allowed; }
    void CreateNotificationChannel(const std::string& id, const std::string&, const std::string&) override {
        channels.insert(id);
    }
    void DeleteNotificationChannel(const std::string& id) override { channels.erase(id); }
    void ScheduleNotification(const Notification& notification) override { scheduled.push_back(notification); }
    void CancelAllNotifications() override { scheduled.clear(); }

    Permission permission = Permission::NotRequested;
    std::set<std::string> channels;
    std::vector<Notification> scheduled;
};

} // namespace Mevo
