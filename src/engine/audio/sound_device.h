// The loudspeakers. Clips are streamed, so that long music costs neither memory nor a pause when it starts. A long
// loop is decoded once: its first round is kept as plain samples in a file, which later rounds and later runs read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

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
    /// How many clips the device mixes now: neither a clip heard to its end nor a paused one is.
    std::size_t VoicesMixed();

private:
    static constexpr int ChannelCount = 32;
    class Stream;

    explicit SoundDevice(std::filesystem::path decodedFolder);
    /// The mixer's hook, on its thread: every voice's next samples into what the device plays next.
    static void MixVoices(void* self, std::uint8_t* samples, int bytes);
    void Mix(std::span<std::int16_t> mixed);
    /// Under `_mixing`.
    static bool IsMixed(Stream& stream, std::uint64_t now);
    bool IsPlaying(Stream& stream);
    static void SetVolume(Stream& stream, float volume);

    std::filesystem::path _decodedFolder;
    /// Held while the voices are mixed, and to change which are.
    std::mutex _mixing;
    std::array<std::unique_ptr<Stream>, ChannelCount> _streams;
    /// The samples of a voice mixed over others.
    std::vector<std::int16_t> _voice;
};

} // namespace Mevo
