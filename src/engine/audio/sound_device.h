// The loudspeakers. Clips are streamed, so that long music costs neither memory nor a pause when it starts.
#pragma once

#include <array>
#include <memory>
#include <optional>

namespace Mevo {

class AudioClip;

class SoundDevice {
public:
    /// Null when the machine has no sound.
    static std::unique_ptr<SoundDevice> Open();
    ~SoundDevice();

    /// Returns the channel, which stays taken until Stop or PlayOut; nothing when all are taken or the clip cannot be
    /// read.
    std::optional<int> Play(const AudioClip& clip, bool loop, float volume);
    void SetVolume(int channel, float volume);
    void Stop(int channel);
    /// Gives up the channel of a clip that does not loop, and lets what is left of the clip be heard.
    void PlayOut(int channel);
    void SetPaused(bool paused);

private:
    static constexpr int ChannelCount = 32;
    class Stream;

    SoundDevice();

    std::array<std::unique_ptr<Stream>, ChannelCount> _streams;
};

} // namespace Mevo
