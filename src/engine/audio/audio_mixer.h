// What all voices of an engine share: the device, if there is one, and the groups they play through.
#pragma once

#include "engine/audio/sound_device.h"
#include "engine/events/event.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Mevo {

class AudioSource;

struct AudioMixerGroup {
    float volume = 1;
};

class AudioMixer {
public:
    AudioMixer();
    ~AudioMixer();

    static AudioMixer& Instance();

    /// Until this is called, and on a machine without sound, voices run their course in silence. Long loops are kept
    /// decoded in `decodedFolder`, by default the user's cache.
    void OpenDevice(const std::filesystem::path& decodedFolder = SoundDevice::UsersCache());
    bool HasDevice() const { return _device != nullptr; }
    /// Silences every voice for good, at the end of the process: closing the device would wait for the mixer's
    /// thread, which the end of the process ends anyway.
    void StopEverything() {
        if (_device) _device->StopAll();
    }
    void SetPaused(bool paused);
    /// How many clips the device mixes now; none without a device.
    std::size_t VoicesMixed() const { return _device ? _device->VoicesMixed() : 0; }

    /// Made when first asked for; valid for the life of the engine.
    AudioMixerGroup& Group(std::string_view name);
    /// The sources that are playing, oldest first.
    const std::vector<AudioSource*>& Voices() const { return _voices; }

    Event<AudioSource&> VoiceStartedEvent;

private:
    friend class AudioSource;

    std::unique_ptr<SoundDevice> _device;
    std::map<std::string, AudioMixerGroup, std::less<>> _groups;
    std::vector<AudioSource*> _voices;
};

} // namespace Mevo
