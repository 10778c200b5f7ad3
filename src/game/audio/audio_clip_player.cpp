/*
 * Plays one clip through an audio source on its own scene object, and destroys that object at the
 * end. Both ways of playing go through Start; a clip played once is ended by a call to Stop timed
 * by its length, while a looping one plays until Stop is called.
 */
#include "game/audio/audio_clip_player.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/routines/action_invoker.h"
#include "engine/scene/scene_object.h"

namespace Mevo {

AudioClipPlayer::AudioClipPlayer(Mevo::AudioType audioType)
    : _audioSource(Object().Add<AudioSource>()), _audioType(audioType) {}

void AudioClipPlayer::Play(const AudioClip& clip, const AudioMixerGroup& group, float fadeInDuration) {
    Start(clip, group, false, fadeInDuration);
    ActionInvoker::Invoke(*this, {this, [this] { Stop(); }}, clip.Length(), false);
}

void AudioClipPlayer::PlayLooping(const AudioClip& clip, const AudioMixerGroup& group, float fadeInDuration) {
    Start(clip, group, true, fadeInDuration);
}

void AudioClipPlayer::Start(const AudioClip& clip, const AudioMixerGroup& group, bool looping, float fadeInDuration) {
    _audioSource.SetClip(&clip);
    _audioSource.SetLoop(looping);
    _audioSource.SetMixerGroup(&group);
    if (fadeInDuration > 0) StartRoutine(Fade(0, 1, fadeInDuration)); // first, so that it starts silent
    _audioSource.Play();
}

void AudioClipPlayer::Stop(float fadeOutDuration) {
    if (fadeOutDuration > 0) {
        // The event and the destruction wait until the fade is over.
        StartRoutine(FadeOutAndStop(fadeOutDuration));
        return;
    }
    _audioSource.Stop();
    // Raised before the object is destroyed, so that listeners are handed a player that still
    // exists.
    FinishedPlayingEvent.Raise(*this);
    Object().Destroy();
}

void AudioClipPlayer::SetMuted(bool muted) {
    _audioSource.SetMuted(muted);
}

Routine AudioClipPlayer::Fade(float from, float to, float duration) {
    const double start = FrameClock::Time();
    // A duration of 0 skips the loop, so nothing is divided by it. Going from 1 to 0 over 2
    // seconds, the volume after 0.5 is 0.75.
    while (FrameClock::Time() < start + duration) {
        _audioSource.SetVolume(Lerp(from, to, float(FrameClock::Time() - start) / duration));
        co_await NextFrame();
    }
    // The loop's last step falls short of the end, so the final volume is set outright.
    _audioSource.SetVolume(to);
}

Routine AudioClipPlayer::FadeOutAndStop(float duration) {
    co_await Fade(1, 0, duration);
    Stop();
}

} // namespace Mevo
