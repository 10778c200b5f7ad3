// One playing sound, on an object of its own that ends with it.
#pragma once

#include "engine/events/event.h"
#include "engine/scene/component.h"

namespace Mevo {

class AudioClip;
class AudioSource;
struct AudioMixerGroup;

/// The channels that the player switches on and off.
enum class AudioType { Music = 0, SFX = 1 };

/// Durations are scaled seconds; zero or less means none.
class AudioClipPlayer final : public Component {
public:
    explicit AudioClipPlayer(Mevo::AudioType audioType);

    Mevo::AudioType AudioType() const { return _audioType; }

    void Play(const AudioClip& clip, const AudioMixerGroup& group, float fadeInDuration = -1);
    void PlayLooping(const AudioClip& clip, const AudioMixerGroup& group, float fadeInDuration = -1);
    void Stop(float fadeOutDuration = -1);
    void SetMuted(bool muted);

    /// When it stops, and again when it is destroyed.
    Event<AudioClipPlayer&> FinishedPlayingEvent;

private:
    void OnDestroyed() override { FinishedPlayingEvent.Raise(*this); }
    void Start(const AudioClip& clip, const AudioMixerGroup& group, bool looping, float fadeInDuration);
    Routine Fade(float from, float to, float duration);
    Routine FadeOutAndStop(float duration);

    AudioSource& _audioSource;
    Mevo::AudioType _audioType;
};

} // namespace Mevo
