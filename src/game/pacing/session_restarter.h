// Decides whether a pause was so long that the game starts again from the welcome scene.
#pragma once

#include "engine/events/event.h"
#include "engine/time/date_time.h"

#include <vector>

namespace Mevo {

class GameProperties;

class SessionRestarter : public Receiver {
public:
    explicit SessionRestarter(const GameProperties& gameProperties) : _gameProperties(gameProperties) {}

    /// No pause restarts the game while a critical process, such as a video, is registered.
    void RegisterCriticalProcess(const void* process);
    void UnregisterCriticalProcess(const void* process);
    bool HasCriticalProcesses() const { return !_criticalProcesses.empty(); }

    bool ResetSession(DateTime pauseTime) const;

    Event<> CriticalProcessListEvent;

private:
    const GameProperties& _gameProperties;
    std::vector<const void*> _criticalProcesses;
};

} // namespace Mevo
