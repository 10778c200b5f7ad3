/*
 * Turns a playback's time into a curve's output and hands that to the track's own writer. A reset
 * makes the next evaluation within the window initialize the track first.
 */
#include "core/tweening/tweener_track.h"

#include <algorithm>
#include <cmath>

namespace Mevo {
inline namespace Tweening {

void TweenerTrackBase::ResetTrack() {
    _initialized = false;
    if (HasTarget()) ResetComponentValue();
}

void TweenerTrackBase::InitializeTrack() {
    if (_initialized || !HasTarget()) return;
    InitializeComponentValue();
    _initialized = true;
}

void TweenerTrackBase::Evaluate(float trackTime) {
    if (trackTime < _delay || !HasTarget()) return;
    InitializeTrack();
    UpdateComponentValue(_curve.Evaluate(CurveTime(trackTime)));
}

float TweenerTrackBase::EvaluatedAt(float trackTime) const {
    return trackTime < _delay ? 0 : _curve.Evaluate(CurveTime(trackTime));
}

float TweenerTrackBase::CurveTime(float trackTime) const {
    if (_duration <= 0) return 1;
    const float progress = (trackTime - _delay) / _duration;
    switch (_curve.PostWrapMode()) {
    // Runs there and back: a progress of 0.25 stays 0.25, 1.25 gives 0.75, and 2.25 gives 0.25
    // again.
    case WrapMode::PingPong: return 1 - std::abs(std::fmod(progress, 2.0f) - 1);
    case WrapMode::Loop: return progress;
    default: return std::min(progress, 1.0f);
    }
}

} // namespace Tweening
} // namespace Mevo
