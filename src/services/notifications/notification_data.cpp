#include "services/notifications/notification_data.h"

#include <fmt/core.h>

namespace Mevo {

std::string ToString(NotificationChannelId channel) {
    switch (channel) {
    case NotificationChannelId::General: return "General";
    case NotificationChannelId::Profit: return "Profit";
    case NotificationChannelId::FreeRewards: return "FreeRewards";
    }
    return std::to_string(int(channel));
}

std::string ToString(NotificationId id) {
    switch (id) {
    case NotificationId::Crash: return "Crash";
    case NotificationId::ProfitReady: return "ProfitReady";
    case NotificationId::ComeBack: return "ComeBack";
    case NotificationId::DailyRewards: return "DailyRewards";
    case NotificationId::IAPPackSale: return "IAPPackSale";
    case NotificationId::FloatingChest: return "FloatingChest";
    case NotificationId::Test: return "Test";
    }
    return std::to_string(int(id));
}

NotificationData::NotificationData(Mevo::NotificationId id, NotificationChannelId channel, int seconds,
                                   std::string description, bool sound)
    : NotificationId(int(id)),
      ChannelId(Mevo::ToString(channel)),
      Seconds(seconds),
      Description(std::move(description)),
      Sound(sound) {}

std::string NotificationData::ToString() const {
    return fmt::format("NotificationId: {}\nChannelId: {}\nSeconds: {}\nTitle: {}\nDescription: {}\nSound: {}",
                       Mevo::ToString(Mevo::NotificationId(NotificationId)), ChannelId, Seconds, Title, Description,
                       Sound ? "True" : "False");
}

} // namespace Mevo
