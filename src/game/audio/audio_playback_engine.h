// Knows the sound behind every Clip and owns the sounds that play. Made once, at boot, so music outlasts the scenes.
#pragma once

#include "core/components/singleton_component.h"
#include "game/audio/audio_clip_player.h"
#include "values/clip.h"

#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace Mevo {

/// How to play a clip. Durations are scaled seconds; zero or less means none.
struct PlayOptions {
    float fadeInDuration = -1;
    /// Only a looping sound heeds these two; any other plays to its end.
    float duration = -1;
    float fadeOutDuration = -1;
};

class AudioPlaybackEngine final : public SingletonComponent<AudioPlaybackEngine> {
public:
    struct AudioClipSettings {
        Mevo::Clip Clip;
        Mevo::AudioType AudioType;
        const Mevo::AudioClip* AudioClip;
        const AudioMixerGroup* MixerGroup;
    };

    /// `channels` are those that it has players for.
    AudioPlaybackEngine(std::span<const AudioType> channels, std::span<const AudioClipSettings> clips);

    /// With the game's own sounds, on an object that survives every change of scene.
    static AudioPlaybackEngine& Create();

    bool CanPlay(Clip clip) const { return _audioClips.contains(clip); }
    AudioType GetAudioType(Clip clip) const;
    bool IsLooping(Clip clip) const { return _loopingSounds.contains(clip); }

    /// A clip that already loops goes on, and its player is returned. Null when the clip cannot be played.
    AudioClipPlayer* Play(Clip clip, bool looping, const PlayOptions& options = {});
    void Stop(Clip clip, float fadeOutDuration = -1);

    /// Mutes or unmutes all that plays on a channel, whichever scene started it.
    void SetMuted(AudioType channel, bool muted);

    std::optional<Clip> LastStartedMusicClip() const { return _lastStartedMusicClip; }
    std::optional<Clip> LastStartedSFXClip() const { return _lastStartedSFXClip; }

private:
    std::map<Clip, AudioClipSettings> _audioClips;
    std::map<Clip, Handle<AudioClipPlayer>> _loopingSounds;
    std::optional<Clip> _lastStartedMusicClip;
    std::optional<Clip> _lastStartedSFXClip;
};

} // namespace Mevo
