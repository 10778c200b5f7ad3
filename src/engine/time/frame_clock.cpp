#include "engine/time/frame_clock.h"

#include "engine/engine.h"
#include "engine/time/clock.h"

#include <algorithm>
#include <stdexcept>

namespace Mevo {

FrameClock& FrameClock::Current() {
    return Engine::Current()._frameClock;
}

void FrameClock::BeginFrame(double monotonicSeconds) {
    constexpr float Smoothing = 0.2f;
    const double now = monotonicSeconds - _start;
    _unscaledDelta = float(now - _unscaledTime);
    _unscaledTime = now;
    _delta = std::min(_unscaledDelta, MaximumDelta) * _timeScale;
    _time += _delta;
    _smoothDelta = _frameCount == 0 ? _delta : _smoothDelta + (_delta - _smoothDelta) * Smoothing;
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
    return Engine::Current().Clock().MonotonicSeconds() - Current()._start;
}

std::int64_t FrameClock::FrameCount() {
    return Current()._frameCount;
}

float FrameClock::TimeScale() {
    return Current()._timeScale;
}

void FrameClock::SetTimeScale(float scale) {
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
