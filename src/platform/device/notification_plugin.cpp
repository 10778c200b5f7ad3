#include "platform/device/notification_plugin.h"

#include <libnotify/notify.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace Mevo {

namespace {

void Show(const INotificationPlugin::Notification& notification) {
    if (!notify_is_initted() && !notify_init("Tarnholm")) return;
    NotifyNotification* shown =
        notify_notification_new(notification.title.c_str(), notification.description.c_str(), "tarnholm");
    notify_notification_set_hint(shown, "suppress-sound", g_variant_new_boolean(!notification.sound));
    notify_notification_show(shown, nullptr); // fails quietly where no service runs
    g_object_unref(shown);
}

// A minimised game runs no frames, so the waiting is done by a thread, started with the first notification.
class DesktopNotifications final : public INotificationPlugin {
public:
    // Nothing is left to wait once the game has ended, so the notice of a crash is shown early rather than never.
    ~DesktopNotifications() override {
        _thread = {};
        for (const auto& [due, notification] : _pending) {
            if (notification.id == CrashNoticeId) Show(notification);
        }
    }

    Permission PermissionToPost() override { return _permission; }
    void RequestPermission() override { _permission = Permission::Allowed; }

    void CreateNotificationChannel(const std::string& id, const std::string&, const std::string&) override {
        _channels.insert(id);
    }
    void DeleteNotificationChannel(const std::string& id) override { _channels.erase(id); }

    void ScheduleNotification(const Notification& notification) override {
        if (!_channels.contains(notification.channelId)) return;
        const std::scoped_lock lock(_mutex);
        _pending.emplace(Clock::now() + std::chrono::seconds(notification.seconds), notification);
        if (!_thread.joinable()) _thread = std::jthread([this](const std::stop_token& stop) { Deliver(stop); });
        _changed.notify_one();
    }

    void CancelAllNotifications() override {
        const std::scoped_lock lock(_mutex);
        _pending.clear();
    }

private:
    static constexpr int CrashNoticeId = 0;

    using Clock = std::chrono::system_clock; // goes on while the machine sleeps, as the city does

    void Deliver(const std::stop_token& stop) {
        std::unique_lock lock(_mutex);
        while (_changed.wait(lock, stop, [this] { return !_pending.empty(); }) && !stop.stop_requested()) {
            const Clock::time_point due = _pending.begin()->first;
            if (due > Clock::now()) {
                _changed.wait_until(lock, stop, due,
                                    [&] { return _pending.empty() || _pending.begin()->first != due; });
                continue;
            }
            const auto next = _pending.extract(_pending.begin());
            lock.unlock();
            Show(next.mapped());
            lock.lock();
        }
    }

    Permission _permission = Permission::NotRequested;
    std::set<std::string> _channels;
    std::mutex _mutex;
    std::condition_variable_any _changed;
    std::multimap<Clock::time_point, Notification> _pending;
    std::jthread _thread;
};

} // namespace

std::shared_ptr<INotificationPlugin> INotificationPlugin::CreateDesktop() {
    return std::make_shared<DesktopNotifications>();
}

} // namespace Mevo
