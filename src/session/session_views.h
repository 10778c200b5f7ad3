// The scene components that drive the session's restarter and its counter of seconds played.
#pragma once

#include "engine/scene/component.h"
#include "engine/time/date_time.h"

#include <cstdint>
#include <optional>

namespace Mevo {

class SecondsPlayedCounter;
class SessionRestarter;

class SessionRestarterView final : public Component {
public:
    void Init(SessionRestarter& sessionRestarter);
    /// True when a resume has started the way back to the welcome scene.
    bool ApplicationPause(bool isPaused);

private:
    SessionRestarter* _sessionRestarter = nullptr;
    std::optional<DateTime> _pauseTime;
    bool _restartTriggered = false;
};

class SecondsPlayedCounterView final : public Component {
public:
    static constexpr std::uint32_t SecondsUntilUpdate = 11;

    void Init(Mevo::SecondsPlayedCounter& secondsPlayedCounter);
    Mevo::SecondsPlayedCounter* SecondsPlayedCounter() const { return _secondsPlayedCounter; }

private:
    Routine Count();

    Mevo::SecondsPlayedCounter* _secondsPlayedCounter = nullptr;
    Routine _counterRoutine;
};

} // namespace Mevo
