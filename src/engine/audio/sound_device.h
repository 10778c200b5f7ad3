// The loudspeakers. Clips are streamed, so that long music costs neither memory nor a pause when it starts. A long
// loop is decoded once: its first round is kept as plain samples in a file, which later rounds and later runs read.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>

namespace Mevo {

class AudioClip;

class SoundDevice {
public:
    /// Null when the machine has no sound. Without a folder, every round of a loop is decoded.
    static std::unique_ptr<SoundDevice> Open(std::filesystem::path decodedFolder = {});
    /// Where the user's cache keeps the game's decoded sounds; empty when the system names no such place.
    static std::filesystem::path UsersCache();
    ~SoundDevice();

    /// Returns the channel, which stays taken until Stop or PlayOut; nothing when all are taken or the clip cannot be
    /// read.
    std::optional<int> Play(const AudioClip& clip, bool loop, float volume);
    void SetVolume(int channel, float volume);
    void Stop(int channel);
    /// Gives up the channel of a clip that does not loop, and lets what is left of the clip be heard.
    void PlayOut(int channel);
    void SetPaused(bool paused);
    /// Stops every clip, and with it the decoding of a loop's copy, which removes what it has written of it.
    void StopAll();

private:
    static constexpr int ChannelCount = 32;
    class Stream;

    explicit SoundDevice(std::filesystem::path decodedFolder);

    std::filesystem::path _decodedFolder;
    std::array<std::unique_ptr<Stream>, ChannelCount> _streams;
};

} // namespace Mevo
