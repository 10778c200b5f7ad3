// The in-house analytics library: keeps events in a queue that survives restarts and posts them in batches.
#pragma once

#include "services/analytics/analytics_value.h"

namespace Mevo {

enum class MurexUserPropertyType { User = 0, Device = 1, App = 2 };

/// Every call does nothing until the library is initialised.
namespace MurexAnalytics {

inline constexpr bool Enabled = true;

/// Does nothing when it has been done, or when there is no analytics address.
void Initialize();
bool IsAvailable();
void Release();

/// Dropped while the player has declined consent, and held back until the player has answered.
void LogEvent(const std::string& eventName, const AnalyticsParameters& eventParams = {});
/// An empty value neither sets nor clears the property.
void SetUserProperty(MurexUserPropertyType type, const std::string& key, const AnalyticsValue& value);
void RemoveUserProperty(MurexUserPropertyType type, const std::string& key);
/// Logs "first_open", once for each installation.
void TrySendFirstOpen();

} // namespace MurexAnalytics
} // namespace Mevo
