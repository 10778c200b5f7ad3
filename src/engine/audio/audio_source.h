// One voice. It keeps time by the engine's clock, so it behaves the same with and without a sound device.
#pragma once

#include "engine/scene/component.h"

#include <optional>

namespace Mevo {

class AudioClip;
struct AudioMixerGroup;

class AudioSource : public Component {
public:
    /// Clip and looping take effect at the next Play.
    const AudioClip* Clip() const { return _clip; }
    void SetClip(const AudioClip* clip) { _clip = clip; }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }

    float Volume() const { return _volume; }
    /// Clamped to 0...1.
    void SetVolume(float volume);
    bool Muted() const { return _muted; }
    /// A muted voice plays on unheard.
    void SetMuted(bool muted);
    const AudioMixerGroup* MixerGroup() const { return _group; }
    void SetMixerGroup(const AudioMixerGroup* group);
    /// How loud it is heard, muting and group included.
    float AudibleVolume() const;

    /// Plays the clip from its start. Does nothing without a clip or while the source is disabled.
    void Play();
    void Stop();
    bool IsPlaying() const { return _playing; }
    /// Seconds into the clip.
    float Position() const { return _position; }

protected:
    void OnFrame() override;
    void OnDisabled() override { Stop(); }

private:
    void ApplyVolume();

    const AudioClip* _clip = nullptr;
    const AudioMixerGroup* _group = nullptr;
    std::optional<int> _channel;
    /// What the device was last told for the channel.
    float _deviceVolume = 0;
    float _volume = 1;
    float _position = 0;
    /// Of what is playing.
    float _length = 0;
    bool _looping = false;
    bool _loop = false;
    bool _muted = false;
    bool _playing = false;
};

} // namespace Mevo
