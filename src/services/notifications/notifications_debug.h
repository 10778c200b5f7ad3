// The logger of the notifications package.
#pragma once

#include "core/packages/debug_utility.h"

namespace Mevo::VostrelNotifications {

inline const DebugTools::DebugUtility NotificationsDebug{"LocalNotifications"};

} // namespace Mevo::VostrelNotifications
