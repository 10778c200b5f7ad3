// Plays a timeline of tracks in scaled time, forwards or backwards, once or for ever.
#pragma once

#include "core/tweening/tweener_track.h"
#include "engine/events/event.h"
#include "engine/graphics/scene/renderer.h"
#include "engine/math/geometry.h"
#include "engine/scene/scene_object.h"

#include <optional>
#include <vector>

namespace Mevo {
inline namespace Tweening {

struct TweenerSettings {
    bool playOnStart = false;
    bool loop = false;
};

// An operation that does not fit the state logs a warning and does nothing. While the object is inactive a playback
// stands still. A playback asks for the frames it needs; one that loops asks for none while nothing it drives is in
// sight, and, when it only moves or sizes things in the world, for as many as keep each step within a pixel. Out of
// sight, such a loop steps no more often than it would in sight, until it comes into sight. A loop that only moves
// things across the screen steps on the display's ticks, as few of them apart as keep what it moves within a pixel of
// where each of them would show it.
//
//     auto& fade = panel.Add<Tweener>(TweenerSettings{.playOnStart = true});
//     fade.AddTrack<CanvasGroupAlphaTweenerTrack>(group, {.from = 0, .to = 1, .duration = 0.2f});
class Tweener final : public Component {
public:
    explicit Tweener(TweenerSettings settings = {}) : _settings(settings) {}

    // Makes the track on this tweener's object.
    template <class Track>
    Tweener& AddTrack(typename Track::Target& target, typename Track::Settings settings) {
        return AddTrack(Object().Add<Track>(target, std::move(settings)));
    }

    // The track must live as long as the tweener. Tracks are kept in the order of their delays.
    Tweener& AddTrack(TweenerTrackBase& track);

    void Play() { Play(false, 0); }
    void PlayReverse() { Play(true, 0); }
    void PlayWithOffset(float offset);
    void TogglePause() { _isPaused = !_isPaused; }

    // Leaves every target as it is, and does not raise FinishedPlaying.
    void Stop();
    void Reset(bool resetToEnd = false);

    bool IsPlaying() const { return _isPlaying; }
    bool IsPaused() const { return _isPaused; }
    bool IsPlaybackReversed() const { return _isPlaybackReversed; }
    float AnimationTime() const { return _animationTime; }

    // At the natural end of a playback that does not loop. A handler may play again.
    Event<Tweener&> FinishedPlaying;

private:
    void OnStart() override;
    void OnFrame() override;

    void Play(bool playReversed, float offset);
    void ResetTracks();
    void UpdateTrackComponentValues(float trackTime);
    float TrackTime(float time) const { return _isPlaybackReversed ? _animationTime - time : time; }
    void FindDrawn();
    /// Around all that the tracks' targets draw in the world; nothing when some of it is drawn on the screen.
    std::optional<Rect> DrawnBounds() const;
    /// `took`: real seconds since it last moved.
    void RequestFrame(const std::optional<Rect>& before, double took);
    /// For a loop that drives the interface, from where its tracks will take what they drive.
    void RequestFrameOnDisplayTicks();
    /// The time that a loop's tracks stand at after playing on to `time`.
    float LoopTime(float time) const;
    /// Whether any renderer that it found was in sight when the frame was last drawn.
    bool InSight() const;
    /// Of the main camera now; nothing without one.
    static double PixelsAUnit();

    TweenerSettings _settings;
    std::vector<TweenerTrackBase*> _tracks;
    /// The renderers at and below the tracks' targets, found when a playback that loops starts.
    std::vector<Handle<Renderer>> _drawn;
    bool _onlyPlaces = false;
    /// On the frame clock's unscaled time, while it steps on ticks: the tick of its next step, how far apart its steps
    /// are and how many pixels a world unit was at the last; and when it last moved.
    double _nextStep = 0;
    double _stepPeriod = 0;
    double _pixelsAUnit = 0;
    double _lastStep = 0;
    float _time = 0; // counts upward in either direction
    float _animationTime = 0;
    bool _isPlaying = false;
    bool _isPaused = false;
    bool _isPlaybackReversed = false;
    /// Nothing that it drives was in sight at its last step, which was on a tick.
    bool _outOfSight = false;
    /// Its next step is on a tick of the display's.
    bool _onDisplayTicks = false;
};

} // namespace Tweening
} // namespace Mevo
