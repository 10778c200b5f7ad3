/*
 * Runs a clip's course on unscaled time and mirrors it on the sound device when there is one. Play
 * lists the source among the mixer's voices, OnFrame moves its position on until it wraps or ends,
 * and Stop takes it off the list.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/sound_device.h"
#include "engine/time/frame_clock.h"
#include "engine/time/frame_demand.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Mevo {

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetMuted(bool muted) {
    _muted = muted;
    ApplyVolume();
}

void AudioSource::SetMixerGroup(const AudioMixerGroup* group) {
    _group = group;
    ApplyVolume();
}

float AudioSource::AudibleVolume() const {
    return _muted ? 0 : _volume * (_group != nullptr ? _group->volume : 1);
}

void AudioSource::Play() {
    // Comes first, so that a source already playing is not listed twice and starts again from
    // zero.
    Stop();
    if (_clip == nullptr || !IsActiveAndEnabled()) {
        return;
    }
    _playing = true;
    _length = _clip->Length();
    // A clip without length is not looped, since wrapping the position divides by the length; it
    // ends at the next frame.
    _looping = _loop && _length > 0;
    AudioMixer& mixer = AudioMixer::Instance();
    mixer._voices.push_back(this);
    if (mixer._device) {
        _deviceVolume = AudibleVolume();
        _channel = mixer._device->Play(*_clip, _looping, _deviceVolume);
    }
    mixer.VoiceStartedEvent.Raise(*this);
}

void AudioSource::Stop() {
    if (!std::exchange(_playing, false)) {
        return;
    }
    _position = 0;
    AudioMixer& mixer = AudioMixer::Instance();
    std::erase(mixer._voices, this);
    if (const auto channel = std::exchange(_channel, std::nullopt)) {
        mixer._device->Stop(*channel);
    }
}

void AudioSource::OnFrame() {
    if (!_playing) {
        return;
    }
    // The group's volume may have changed.
    ApplyVolume();
    _position += FrameClock::UnscaledDelta();
    if (_looping) {
        // Keeps what overshot: in a clip of 2 seconds, 2.5 becomes 0.5.
        _position = std::fmod(_position, _length);
    } else if (_position >= _length) {
        // The device runs a frame and a buffer behind this clock, which is most of a click.
        if (const auto channel = std::exchange(_channel, std::nullopt)) {
            AudioMixer::Instance()._device->PlayOut(*channel);
        }
        // The channel was given up above, so this does not cut it short.
        Stop();
    } else {
        FrameDemand::RequestFrameIn(_length - _position);
    }
}

void AudioSource::ApplyVolume() {
    if (_channel && std::exchange(_deviceVolume, AudibleVolume()) != _deviceVolume) {
        AudioMixer::Instance()._device->SetVolume(*_channel, _deviceVolume);
    }
}

} // namespace Mevo
