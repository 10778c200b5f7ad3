// The collaborators that the island and everything on it share. All of them outlive the island.
#pragma once

#include "game/clock/upspeedable_process.h"

namespace Mevo {

class GameStats;
class NotificationScheduler;
class PopupManager;

struct CityContext : ProcessContext {
    GameStats& gameStats;
    PopupManager& popupManager;
    NotificationScheduler& notificationScheduler;
};

} // namespace Mevo
