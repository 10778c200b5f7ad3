#include "core/tweening/tweener.h"

#include "engine/graphics/scene/camera.h"
#include "engine/log/log.h"
#include "engine/scene/scene_object.h"
#include "engine/time/frame_clock.h"
#include "engine/time/frame_demand.h"

#include <algorithm>
#include <array>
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
    // A loop that moves slowly in the town steps on its own ticks only: a frame that something else asked for between
    // them, such as one of the interface's animations, leaves what it drives as it was drawn while its time runs on.
    // A frame may come a little before the tick that it was asked for; a zoom changes how far a step goes.
    // Out of sight it asks for no frames, and steps before its tick only once it has come into sight.
    // One that moves things across the screen steps on the display's ticks that it asked for, likewise, and in a frame
    // that comes too near its tick for the display to bring another before it.
    const double now = FrameClock::UnscaledTime();
    if (now + _stepPeriod * (_onDisplayTicks ? 0.75 : 0.25) < _nextStep &&
        (_outOfSight ? !InSight() : _onDisplayTicks || PixelsAUnit() == _pixelsAUnit)) {
        _time += FrameClock::Delta();
        if (_onDisplayTicks)
            FrameDemand::RequestSmoothFrameIn(_nextStep - now);
        else if (!_outOfSight)
            FrameDemand::RequestFrameIn(_nextStep - now);
        return;
    }
    const std::optional<Rect> before = _settings.loop && _onlyPlaces ? DrawnBounds() : std::nullopt;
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
    // Since its last step, if it stepped on a tick; else since the last frame.
    const double took = _nextStep > 0 ? now - _lastStep : FrameClock::UnscaledDelta();
    _nextStep = _stepPeriod = 0;
    _onDisplayTicks = false;
    _lastStep = now;
    if (_isPlaying) RequestFrame(before, took);
}

bool Tweener::InSight() const {
    return std::ranges::any_of(_drawn,
                               [](const Handle<Renderer>& renderer) { return renderer && renderer->IsInSight(); });
}

double Tweener::PixelsAUnit() {
    const Camera* camera = Camera::Main();
    return camera != nullptr ? camera->PixelHeight() / camera->VisibleArea().Height() : 0;
}

void Tweener::FindDrawn() {
    _drawn.clear();
    _onlyPlaces = !_tracks.empty();
    for (const TweenerTrackBase* track : _tracks) {
        _onlyPlaces = _onlyPlaces && track->OnlyPlaces();
        if (const SceneObject* target = track->TargetObject()) {
            for (Renderer* renderer : target->GetAllInChildren<Renderer>(true)) _drawn.emplace_back(renderer);
        }
    }
}

std::optional<Rect> Tweener::DrawnBounds() const {
    std::optional<Rect> bounds;
    for (const Handle<Renderer>& renderer : _drawn) {
        if (!renderer) continue;
        if (renderer->Space() == RenderSpace::Screen) return std::nullopt;
        bounds = bounds ? bounds->Union(renderer->Bounds()) : renderer->Bounds();
    }
    return bounds;
}

namespace {

/// A loop that moves slowly asks for frames on the ticks of this, as few of them apart as keep its steps this short,
/// and at most this many apart, since it may speed up again.
constexpr double Tick = 1.0 / 30;
constexpr double PixelsAStep = 1;
constexpr double MostTicks = 15;

} // namespace

float Tweener::LoopTime(float time) const {
    return time < _animationTime || !(_animationTime > 0) ? time : std::fmod(time, _animationTime);
}

void Tweener::RequestFrameOnDisplayTicks() {
    // How far from where it is drawn now its tracks would take what they move by each of the display's ticks to come.
    const double period = FrameDemand::DisplayFrameSeconds();
    const double first = FrameDemand::SecondsToTick(period);
    const double scale = FrameClock::TimeScale();
    std::array<double, std::size_t(MostTicks)> away{};
    for (const TweenerTrackBase* track : _tracks) {
        const std::optional<float> reach = track->ScreenPixelsAUnit();
        if (!reach) return FrameDemand::RequestSmoothFrame();
        const float drawn = track->EvaluatedAt(TrackTime(_time));
        for (std::size_t tick = 0; tick < away.size(); ++tick) {
            const float time = LoopTime(_time + float((first + double(tick) * period) * scale));
            away[tick] += double(*reach) * std::abs(track->EvaluatedAt(TrackTime(time)) - drawn);
        }
    }
    // It steps on the last tick before the first that would find it more than a pixel from where it stands.
    std::size_t last = 0;
    if (away[0] <= PixelsAStep) {
        while (last + 1 < away.size() && away[last + 1] <= PixelsAStep) ++last;
    }
    if (last == 0) return FrameDemand::RequestSmoothFrame();
    _stepPeriod = period;
    _nextStep = FrameClock::UnscaledTime() + first + double(last) * period;
    _onDisplayTicks = true;
    FrameDemand::RequestSmoothFrameIn(first + double(last) * period);
}

void Tweener::RequestFrame(const std::optional<Rect>& before, double took) {
    _outOfSight = false;
    // What does not loop is over soon, and may bring what it drives into sight; it moves at the display's rate. So does
    // a loop that drives the interface, on as few of the display's ticks as keep each of its steps within a pixel when
    // it only moves things across the screen.
    if (!_settings.loop) return FrameDemand::RequestSmoothFrame();
    if (_drawn.empty()) return RequestFrameOnDisplayTicks();
    // A loop out of sight comes into sight only by what brings frames of its own: the view moving, or input. Until
    // then it asks for none, and in the frames that come it steps only on the ticks that it would in sight.
    const bool inSight = InSight();
    const Camera* camera = Camera::Main();
    const std::optional<Rect> after = before ? DrawnBounds() : std::nullopt;
    if (!after || camera == nullptr || !(took > 0)) {
        if (inSight) FrameDemand::RequestNextFrame();
        return;
    }
    const Vec2 moved = glm::max(glm::abs(after->min - before->min), glm::abs(after->max - before->max));
    _pixelsAUnit = PixelsAUnit();
    const double pixelsATick = std::max(moved.x, moved.y) * _pixelsAUnit / took * Tick;
    _stepPeriod = Tick * std::clamp(std::floor(PixelsAStep / pixelsATick), 1.0, MostTicks);
    _nextStep = FrameClock::UnscaledTime() + FrameDemand::SecondsToTick(_stepPeriod);
    _outOfSight = !inSight;
    if (inSight) FrameDemand::RequestFrameOnTick(_stepPeriod);
}

void Tweener::Play(bool playReversed, float offset) {
    if (_isPlaying) return Log::Warning("Tweener is already playing.");
    _isPlaybackReversed = playReversed;
    _isPlaying = true;
    _nextStep = _stepPeriod = 0;
    _onDisplayTicks = false;
    _outOfSight = false;
    _isPaused = false;
    _time = offset;
    if (_settings.loop) FindDrawn();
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
