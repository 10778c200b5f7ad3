#include "core/tweening/tweener.h"

#include "engine/log/log.h"
#include "engine/time/frame_clock.h"
#include "engine/time/frame_demand.h"

#include <algorithm>
#include <cmath>

namespace Mevo {
inline namespace Tweening {

Tweener& Tweener::AddTrack(TweenerTrackBase& track) {
    _tracks.insert(std::ranges::upper_bound(_tracks, track.Delay(), {}, &TweenerTrackBase::Delay), &track);
    _animationTime = std::max(_animationTime, track.EndTime());
    return *this;
}

void Tweener::PlayWithOffset(float offset) {
    const bool wraps = _settings.loop && _animationTime > 0;
    Play(false, wraps ? std::fmod(offset, _animationTime) : std::clamp(offset, 0.0f, _animationTime));
}

void Tweener::Stop() {
    if (!_isPlaying) Log::Warning("Tweener isn't playing.");
    _isPlaying = false;
}

void Tweener::Reset(bool resetToEnd) {
    if (_isPlaying) return Log::Warning("Can't reset while playing.");
    ResetTracks();
    if (resetToEnd) UpdateTrackComponentValues(_animationTime);
}

void Tweener::OnStart() {
    if (_settings.playOnStart) Play();
}

void Tweener::OnFrame() {
    if (!_isPlaying || _isPaused) return;
    if (_settings.loop && _time >= _animationTime) {
        _time = 0; // each cycle starts afresh; what the last one overshot is dropped
        UpdateTrackComponentValues(TrackTime(0));
    }
    _time += FrameClock::Delta();
    UpdateTrackComponentValues(TrackTime(_time));
    if (!_settings.loop && _time >= _animationTime) {
        UpdateTrackComponentValues(TrackTime(_animationTime));
        _isPlaying = false;
        FinishedPlaying.Raise(*this);
    }
    if (_isPlaying) FrameDemand::RequestNextFrame();
}

void Tweener::Play(bool playReversed, float offset) {
    if (_isPlaying) return Log::Warning("Tweener is already playing.");
    _isPlaybackReversed = playReversed;
    _isPlaying = true;
    _isPaused = false;
    _time = offset;
    ResetTracks();
    UpdateTrackComponentValues(TrackTime(_time));
}

// Backwards, so that where tracks share a property the earliest one's start value stays.
void Tweener::ResetTracks() {
    for (auto track = _tracks.rbegin(); track != _tracks.rend(); ++track) (*track)->ResetTrack();
}

void Tweener::UpdateTrackComponentValues(float trackTime) {
    for (TweenerTrackBase* track : _tracks) track->Evaluate(trackTime);
}

} // namespace Tweening
} // namespace Mevo
