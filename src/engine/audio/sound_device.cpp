#include "engine/audio/sound_device.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/vorbis_file.h"
#include "engine/graphics/sdl.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace Mevo {
namespace {

constexpr int SampleRate = 44100;
constexpr int Stereo = 2;
constexpr int BufferSamples = 1024;

/// The mixer streams only one sound at a time, too few for a cross-fade. So each channel loops this silence, and an
/// effect on the channel replaces it with the next samples of its clip.
Mix_Chunk& Silence() {
    static std::array<Uint8, BufferSamples * Stereo * sizeof(Sint16)> samples{};
    static Mix_Chunk chunk{0, samples.data(), samples.size(), MIX_MAX_VOLUME};
    return chunk;
}

} // namespace

class SoundDevice::Stream {
public:
    Stream(const AudioClip& clip, bool loop) : _file(clip.Path()), _loop(loop) {
        if (_file.IsOpen()) {
            _converter.reset(SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(_file.Channels()), _file.SampleRate(),
                                                AUDIO_S16SYS, Stereo, SampleRate));
        }
    }

    bool IsOpen() const { return _converter != nullptr; }
    void Abandon() { _abandoned = true; }
    bool IsSpent() const { return _abandoned && _drained; }

    /// Runs on the mixer's thread.
    static void Fill(int /*channel*/, void* samples, int bytes, void* self) {
        auto& stream = *static_cast<Stream*>(self);
        while (!stream._ended && SDL_AudioStreamAvailable(stream._converter.get()) < bytes) {
            stream.DecodeMore();
        }
        stream._drained = SDL_AudioStreamGet(stream._converter.get(), samples, bytes) <= 0;
    }

private:
    void DecodeMore() {
        std::array<char, 4096> decoded{};
        std::size_t count = _file.Read(decoded);
        if (count == 0 && _loop) {
            _file.Rewind();
            count = _file.Read(decoded);
        }
        _ended = count == 0 || SDL_AudioStreamPut(_converter.get(), decoded.data(), static_cast<int>(count)) != 0;
        if (_ended) {
            SDL_AudioStreamFlush(_converter.get());
        }
    }

    VorbisFile _file;
    Sdl::Owned<SDL_AudioStream> _converter;
    bool _loop;
    bool _ended = false;
    bool _abandoned = false;
    std::atomic<bool> _drained = false;
};

std::unique_ptr<SoundDevice> SoundDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return nullptr;
    }
    if (Mix_OpenAudioDevice(SampleRate, AUDIO_S16SYS, Stereo, BufferSamples, nullptr, 0) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(ChannelCount);
    return std::unique_ptr<SoundDevice>(new SoundDevice);
}

SoundDevice::SoundDevice() = default;

SoundDevice::~SoundDevice() {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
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
    *free = std::move(stream);
    const auto channel = static_cast<int>(free - _streams.begin());
    SetVolume(channel, volume);
    Mix_PlayChannel(channel, &Silence(), -1);
    Mix_RegisterEffect(channel, &Stream::Fill, nullptr, free->get());
    return channel;
}

void SoundDevice::SetVolume(int channel, float volume) {
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void SoundDevice::Stop(int channel) {
    // Halting removes the effect under the mixer's lock, so the stream is no longer in use afterwards.
    Mix_HaltChannel(channel);
    _streams.at(static_cast<std::size_t>(channel)).reset();
}

void SoundDevice::PlayOut(int channel) {
    _streams.at(static_cast<std::size_t>(channel))->Abandon();
}

void SoundDevice::SetPaused(bool paused) {
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

} // namespace Mevo
