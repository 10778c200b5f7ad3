// The facade through which a scene plays sounds, as far as the player's settings allow.
#pragma once

#include "game/audio/audio_playback_engine.h"

#include <optional>
#include <vector>

namespace Mevo {

class Settings;

/// On a silenced channel a one-shot is dropped, and a looping sound waits until the channel is switched on.
class AudioPlayer final : public SingletonComponent<AudioPlayer> {
public:
    void Init(Settings& settings);

    void Play(Clip clip, const PlayOptions& options = {}) { Play(clip, false, options); }
    void PlayLooping(Clip clip, const PlayOptions& options = {}) { Play(clip, true, options); }
    void StopLooping(Clip clip, float fadeOutDuration = -1);
    /// Also while it only waits.
    bool IsLooping(Clip clip) const;

    std::optional<Clip> LastStartedMusicClip() const { return Playback().LastStartedMusicClip(); }
    std::optional<Clip> LastStartedSFXClip() const { return Playback().LastStartedSFXClip(); }

    bool MusicOn() const;
    bool SFXOn() const;

    /// The code's own switches, on top of the settings.
    std::optional<bool> MusicOnOverride;
    std::optional<bool> SFXOnOverride;

private:
    struct AudioClipRequest {
        Clip clip;
        PlayOptions options;
    };

    static AudioPlaybackEngine& Playback();
    bool IsOn(AudioType channel) const { return channel == AudioType::Music ? MusicOn() : SFXOn(); }
    void Play(Clip clip, bool looping, const PlayOptions& options);
    void OnSettingChanged();

    Settings* _settings = nullptr;
    std::vector<AudioClipRequest> _loopingAudioClipRequests;
};

/// Plays it once through the scene's audio player. Between scenes, where there is none, nothing is heard.
void PlaySound(Clip clip);

} // namespace Mevo
