/*
 * Compares the length of a pause with the idle limit, unless a registered process forbids the
 * restart.
 */
#include "game/pacing/session_restarter.h"

#include "properties/objects/game_properties.h"

#include <algorithm>

namespace Mevo {

void SessionRestarter::RegisterCriticalProcess(const void* process) {
    _criticalProcesses.push_back(process);
    CriticalProcessListEvent.Raise();
}

void SessionRestarter::UnregisterCriticalProcess(const void* process) {
    // Only one entry goes, so a process registered twice must be unregistered twice.
    if (const auto found = std::ranges::find(_criticalProcesses, process); found != _criticalProcesses.end())
        _criticalProcesses.erase(found);
    CriticalProcessListEvent.Raise();
}

bool SessionRestarter::ResetSession(DateTime pauseTime) const {
    // The pause time must be in UTC; a pause of exactly the limit is not enough.
    return !HasCriticalProcesses() &&
           (DateTime::UtcNow() - pauseTime).TotalSeconds() > _gameProperties.SessionIdleSeconds();
}

} // namespace Mevo
