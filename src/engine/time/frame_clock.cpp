/*
 * Keeps the times of the current frame. BeginFrame sets them from a monotonic reading, and they
 * hold until its next call; RealtimeSinceStartup and AwakeSeconds can instead read the engine's
 * clock on the spot. SetPaused affects AwakeSeconds alone and leaves the frame times as they are.
 */
#include "engine/time/frame_clock.h"

#include "engine/engine_setup.h"
#include "engine/handed.h"
#include "engine/time/clock.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace Mevo {

FrameClock& FrameClock::Current() {
    return Handed<FrameClock>::Get();
}

void FrameClock::BeginFrame(double monotonicSeconds, double sleptSeconds) {
    constexpr float Smoothing = 0.2f;
    const double now = monotonicSeconds - _start;
    _unscaledDelta = float(now - _unscaledTime);
    _unscaledTime = now;
    const float slept = std::clamp(float(sleptSeconds), 0.0f, std::max(_unscaledDelta, 0.0f));
    // Only the waking part is capped: at scale 1, a frame of 2 s with 1.5 s slept gives 0.33 + 1.5
    // = 1.83 s.
    const float awake = std::min(_unscaledDelta - slept, MaximumDelta) * _timeScale;
    _delta = awake + slept * _timeScale;
    _time += _delta;
    // What a frame takes, which a sleep says nothing of.
    _smoothDelta = _frameCount == 0 ? awake : _smoothDelta + (awake - _smoothDelta) * Smoothing;
    // Raised after the average, which must still see 0 on the first frame to start from that
    // frame's value.
    ++_frameCount;
}

float FrameClock::Delta() {
    return Current()._delta;
}

float FrameClock::UnscaledDelta() {
    return Current()._unscaledDelta;
}

float FrameClock::SmoothDelta() {
    return Current()._smoothDelta;
}

double FrameClock::Time() {
    return Current()._time;
}

double FrameClock::UnscaledTime() {
    return Current()._unscaledTime;
}

double FrameClock::RealtimeSinceStartup() {
    return Handed<const EngineSetup>::Get().clock->MonotonicSeconds() - Current()._start;
}

double FrameClock::AwakeSeconds() {
    const FrameClock& clock = Current();
    // While paused, the reading stands still. A first pause from 100 to 130 adds 30 to
    // _secondsPaused, so counting resumes at 100.
    return (clock._isPaused ? clock._pausedAt : Handed<const EngineSetup>::Get().clock->MonotonicSeconds()) -
           clock._secondsPaused;
}

bool FrameClock::SetPaused(bool paused, double monotonicSeconds) {
    if (std::exchange(_isPaused, paused) == paused) return false;
    if (paused)
        _pausedAt = monotonicSeconds;
    else
        _secondsPaused += std::max(0.0, monotonicSeconds - _pausedAt);
    return true;
}

std::int64_t FrameClock::FrameCount() {
    return Current()._frameCount;
}

float FrameClock::TimeScale() {
    return Current()._timeScale;
}

void FrameClock::SetTimeScale(float scale) {
    // Written as a negation so that NaN is refused as well; 0 is allowed and stops scaled time.
    if (!(scale >= 0)) throw std::invalid_argument("The time scale cannot be negative.");
    Current()._timeScale = scale;
}

int FrameClock::TargetFrameRate() {
    return Current()._targetFrameRate;
}

void FrameClock::SetTargetFrameRate(int framesPerSecond) {
    Current()._targetFrameRate = framesPerSecond;
}

} // namespace Mevo
