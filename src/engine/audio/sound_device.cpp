#include "engine/audio/sound_device.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/vorbis_file.h"
#include "engine/graphics/sdl.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <span>
#include <vector>

namespace Mevo {
namespace {

constexpr int SampleRate = 44100;
constexpr int Stereo = 2;
constexpr int BufferSamples = 1024;
/// A channel's volume in steps, as the device mixes it.
constexpr int FullVolume = 128;

/// Adds a channel's samples to what the channels before it left, each scaled to its volume and clipped.
void MixInto(std::span<Sint16> mixed, std::span<const Sint16> samples, int volume) {
    if (volume == 0) {
        return;
    }
    for (std::size_t index = 0; index < samples.size(); ++index) {
        const int sum = mixed[index] + samples[index] * volume / FullVolume;
        mixed[index] = static_cast<Sint16>(
            std::clamp(sum, int(std::numeric_limits<Sint16>::min()), int(std::numeric_limits<Sint16>::max())));
    }
}

} // namespace

/// One clip on its channel. Music is decoded straight into the device's format; any other rate or layout goes through
/// a converter.
class SoundDevice::Stream {
public:
    Stream(const AudioClip& clip, bool loop) : _file(clip.Path()), _loop(loop) {
        if (!_file.IsOpen()) {
            return;
        }
        _isOpen = true;
        if (_file.Channels() != Stereo || _file.SampleRate() != SampleRate) {
            _converter.reset(SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(_file.Channels()), _file.SampleRate(),
                                                AUDIO_S16SYS, Stereo, SampleRate));
            _isOpen = _converter != nullptr;
        }
    }

    bool IsOpen() const { return _isOpen; }
    void SetVolume(int volume) { _volume = volume; }
    void Abandon() { _abandoned = true; }
    bool IsSpent() const { return _abandoned && _drained; }

    /// Runs on the device's thread: adds the next samples to `mixed`, which is interleaved stereo.
    void AddTo(std::span<Sint16> mixed, std::vector<Sint16>& scratch) {
        scratch.resize(mixed.size());
        const std::size_t filled = _converter ? Convert(scratch) : Decode(scratch);
        _drained = filled == 0;
        MixInto(mixed, std::span(scratch).first(filled), _volume);
    }

private:
    /// Returns the samples written, fewer than asked for only at the end.
    std::size_t Decode(std::span<Sint16> samples) {
        std::size_t filled = 0;
        while (!_ended && filled < samples.size()) {
            const std::size_t count = Read(std::as_writable_bytes(samples.subspan(filled)));
            filled += count / sizeof(Sint16);
            _ended = count == 0;
        }
        return filled;
    }

    std::size_t Convert(std::span<Sint16> samples) {
        const auto bytes = static_cast<int>(samples.size_bytes());
        while (!_ended && SDL_AudioStreamAvailable(_converter.get()) < bytes) {
            std::array<std::byte, 4096> decoded{};
            const std::size_t count = Read(decoded);
            _ended = count == 0 || SDL_AudioStreamPut(_converter.get(), decoded.data(), static_cast<int>(count)) != 0;
            if (_ended) {
                SDL_AudioStreamFlush(_converter.get());
            }
        }
        const int got = SDL_AudioStreamGet(_converter.get(), samples.data(), bytes);
        return got > 0 ? static_cast<std::size_t>(got) / sizeof(Sint16) : 0;
    }

    /// From the start again at the end of a loop; nothing at the end of anything else.
    std::size_t Read(std::span<std::byte> bytes) {
        const std::span<char> into(reinterpret_cast<char*>(bytes.data()), bytes.size());
        std::size_t count = _file.Read(into);
        if (count == 0 && _loop) {
            _file.Rewind();
            count = _file.Read(into);
        }
        return count;
    }

    VorbisFile _file;
    Sdl::Owned<SDL_AudioStream> _converter;
    bool _loop;
    bool _isOpen = false;
    bool _ended = false;
    bool _abandoned = false;
    std::atomic<int> _volume = FullVolume;
    std::atomic<bool> _drained = false;
};

std::unique_ptr<SoundDevice> SoundDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return nullptr;
    }
    auto device = std::unique_ptr<SoundDevice>(new SoundDevice);
    // In the format that the music is in, so that it reaches the device as it was decoded. Where the loudspeakers
    // want another, the sound library converts the whole mix once.
    SDL_AudioSpec wanted{};
    wanted.freq = SampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = Stereo;
    wanted.samples = BufferSamples;
    wanted.callback = &SoundDevice::Fill;
    wanted.userdata = device.get();
    device->_scratch.reserve(std::size_t(BufferSamples) * Stereo);
    device->_id = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device->_id == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(device->_id, 0);
    return device;
}

SoundDevice::SoundDevice() = default;

SoundDevice::~SoundDevice() {
    if (_id != 0) {
        SDL_CloseAudioDevice(_id);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SoundDevice::Fill(void* self, Uint8* bytes, int length) {
    auto& device = *static_cast<SoundDevice*>(self);
    const std::span mixed(reinterpret_cast<Sint16*>(bytes), static_cast<std::size_t>(length) / sizeof(Sint16));
    std::ranges::fill(mixed, Sint16(0));
    for (const auto& stream : device._streams) {
        if (stream) {
            stream->AddTo(mixed, device._scratch);
        }
    }
}

std::optional<int> SoundDevice::Play(const AudioClip& clip, bool loop, float volume) {
    for (int channel = 0; channel < ChannelCount; ++channel) {
        if (const auto& stream = _streams.at(static_cast<std::size_t>(channel)); stream && stream->IsSpent()) {
            Stop(channel);
        }
    }
    const auto free = std::ranges::find(_streams, std::unique_ptr<Stream>());
    auto stream = std::make_unique<Stream>(clip, loop);
    if (free == _streams.end() || !stream->IsOpen()) {
        return std::nullopt;
    }
    const auto channel = static_cast<int>(free - _streams.begin());
    stream->SetVolume(VolumeSteps(volume));
    SDL_LockAudioDevice(_id);
    *free = std::move(stream);
    SDL_UnlockAudioDevice(_id);
    return channel;
}

void SoundDevice::SetVolume(int channel, float volume) {
    if (const auto& stream = _streams.at(static_cast<std::size_t>(channel))) {
        stream->SetVolume(VolumeSteps(volume));
    }
}

void SoundDevice::Stop(int channel) {
    // Out of the device's hands first, so that it is no longer in use when it is freed.
    SDL_LockAudioDevice(_id);
    auto stopped = std::move(_streams.at(static_cast<std::size_t>(channel)));
    SDL_UnlockAudioDevice(_id);
}

void SoundDevice::PlayOut(int channel) {
    _streams.at(static_cast<std::size_t>(channel))->Abandon();
}

void SoundDevice::SetPaused(bool paused) {
    SDL_PauseAudioDevice(_id, paused ? 1 : 0);
}

int SoundDevice::VolumeSteps(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * FullVolume));
}

} // namespace Mevo
