/*
 * Holds the engine's one mixer, opens its device on demand and hands out groups by name.
 */
#include "engine/audio/audio_mixer.h"

#include "engine/audio/sound_device.h"
#include "engine/engine.h"

namespace Mevo {

AudioMixer::AudioMixer() = default;

AudioMixer::~AudioMixer() = default;

AudioMixer& AudioMixer::Instance() {
    return Engine::State<AudioMixer>();
}

void AudioMixer::OpenDevice(const std::filesystem::path& decodedFolder) {
    // An open device is kept and the folder ignored; after a failed opening, another call tries
    // again.
    if (!_device) {
        _device = SoundDevice::Open(decodedFolder);
    }
}

void AudioMixer::SetPaused(bool paused) {
    if (_device) {
        _device->SetPaused(paused);
    }
}

AudioMixerGroup& AudioMixer::Group(std::string_view name) {
    return _groups[std::string(name)];
}

} // namespace Mevo
