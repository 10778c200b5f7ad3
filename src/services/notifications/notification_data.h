// A local notification, its channel, and whatever has some to give when the game goes to the background.
#pragma once

#include "engine/events/handle.h"
#include "engine/math/color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Mevo {

enum class NotificationChannelId { General = 1, Profit = 2, FreeRewards = 3 };

enum class NotificationId {
    Crash = 0,
    ProfitReady = 1,
    ComeBack = 2,
    DailyRewards = 3,
    IAPPackSale = 4,
    FloatingChest = 5,
    Test = 1000,
};

std::string ToString(NotificationChannelId channel);
std::string ToString(NotificationId id);

inline constexpr std::string_view ProductTitle = "Tarnholm";

struct NotificationChannel {
    std::string ChannelId;
    std::string Name;
    std::string Description;
    bool IsActive = true;
};

struct NotificationData {
    NotificationData(Mevo::NotificationId id, NotificationChannelId channel, int seconds, std::string description,
                     bool sound);

    std::string ToString() const;

    int NotificationId;
    std::string ChannelId;
    /// The delay from now.
    int Seconds;
    std::string Title{ProductTitle};
    std::optional<Color> TitleColor;
    std::string Description;
    std::optional<Color> DescriptionColor;
    bool Sound;
    std::optional<std::string> BackgroundImageName;
};

using INotificationChannel = NotificationChannel;
using INotificationData = NotificationData;

/// A provider that ends is forgotten; it need not unregister.
class INotificationProvider {
public:
    virtual ~INotificationProvider() = default;

    virtual std::vector<NotificationData> GetNotifications() = 0;

    std::weak_ptr<const void> ProviderLifetime() const { return _token.Lifetime(); }

private:
    struct Token : Receiver {
    } _token;
};

} // namespace Mevo
