/*
 * Turns a resume into a session restart and playing time into counted seconds. ApplicationPause
 * notes when a pause began, hands that time to the session restarter on resume and, if the answer
 * is yes, loads the welcome scene. Count adds 11 seconds after each wait of that length.
 */
#include "session/session_views.h"

#include "game/audio/audio_player.h"
#include "game/pacing/session_restarter.h"
#include "game/stats/seconds_played_counter.h"
#include "session/scenes/loader.h"

namespace Mevo {

void SessionRestarterView::Init(SessionRestarter& sessionRestarter) {
    _sessionRestarter = &sessionRestarter;
    _restartTriggered = false;
}

bool SessionRestarterView::ApplicationPause(bool isPaused) {
    if (!_sessionRestarter) return false;
    if (isPaused) {
        _pauseTime = DateTime::UtcNow();
        return false;
    }
    // Taken out as it is read, so a second resume without a pause in between does nothing.
    const auto pauseTime = std::exchange(_pauseTime, std::nullopt);
    if (!pauseTime || _restartTriggered || !_sessionRestarter->ResetSession(*pauseTime)) return false;
    // The player was away in the middle of a change of scene, and the loader takes one at a time.
    if (Loader::IsLoading()) return false;

    _restartTriggered = true;
    AudioPlayer& audio = *AudioPlayer::Instance();
    if (const auto music = audio.LastStartedMusicClip()) audio.StopLooping(*music);
    Loader::LoadScene(std::make_shared<WelcomeSceneRequest>());
    return true;
}

void SecondsPlayedCounterView::Init(Mevo::SecondsPlayedCounter& secondsPlayedCounter) {
    _secondsPlayedCounter = &secondsPlayedCounter;
    // A second Init redirects the running loop, which reads the pointer on each pass; another loop
    // would count double.
    if (!_counterRoutine.IsRunning()) _counterRoutine = StartRoutine(Count());
}

Routine SecondsPlayedCounterView::Count() {
    for (;;) {
        co_await RealSeconds(SecondsUntilUpdate);
        _secondsPlayedCounter->AddSecondsPlayed(SecondsUntilUpdate);
    }
}

} // namespace Mevo
