#include "engine/audio/sound_device.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/vorbis_file.h"
#include "engine/graphics/pictures/sdl.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace Mevo {
namespace {

constexpr int SampleRate = 44100;
constexpr int Stereo = 2;
/// The mixer's thread wakes once a buffer, and a wake costs more than mixing it. A sound that starts waits at most a
/// buffer, 46 ms, under two frames at 30 a second.
constexpr int BufferSamples = 2048;
constexpr std::size_t DirectReadBytes = std::size_t{BufferSamples} * Stereo * sizeof(Sint16) * 8;
/// How long after the game's clock has reached a clip's end the mixer goes on with its channel: the device runs a
/// frame and a buffer behind that clock, and this is well past both, so that the rest is heard.
constexpr int PlayOutMilliseconds = 1000;

/// The loudest a voice plays: its samples as they are.
constexpr int FullVolume = MIX_MAX_VOLUME;

/// What a voice adds to the samples mixed before it, at `volume` out of `FullVolume`, each sum held within the
/// samples' range.
void MixInto(std::span<Sint16> mixed, std::span<const Sint16> voice, int volume) {
    for (std::size_t each = 0; each < mixed.size(); ++each) {
        const int sum = mixed[each] + voice[each] * volume / FullVolume;
        mixed[each] = static_cast<Sint16>(std::clamp(sum, int{INT16_MIN}, int{INT16_MAX}));
    }
}

} // namespace

/// A loop's round of samples as decoded, after a header that says what they were decoded from and how many bytes of
/// samples follow it.
class DecodedCopy {
public:
    struct Header {
        std::array<char, 8> mark = Mark;
        std::uint64_t sourceBytes = 0;
        /// Of the file's bytes, not of when it was written: the same clip copied, unpacked or checked out again
        /// anywhere is decoded once, and an update of it is decoded again.
        std::uint64_t sourceHash = 0;
        std::int32_t channels = 0;
        std::int32_t sampleRate = 0;
        std::uint64_t sampleBytes = 0;
    };
    static constexpr std::array<char, 8> Mark{'T', 'H', 'P', 'C', 'M', '0', '0', '3'};

    /// What a copy of the clip's file must say of it; nothing when the file cannot be read.
    static std::optional<Header> Expected(const std::string& source) {
        const Sdl::Owned<SDL_RWops> file{SDL_RWFromFile(source.c_str(), "rb")};
        if (!file) return std::nullopt;
        Header header;
        // FNV-1a over eight bytes at a time, the last few bytes padded with zeros.
        constexpr std::uint64_t Prime = 0x100000001b3;
        std::uint64_t hash = 0xcbf29ce484222325;
        std::array<std::uint64_t, 4096> words{};
        for (std::size_t count = 0; (count = SDL_RWread(file.get(), words.data(), 1, sizeof words)) > 0;) {
            header.sourceBytes += count;
            std::memset(reinterpret_cast<char*>(words.data()) + count, 0, sizeof words - count);
            for (std::size_t word = 0; word < (count + sizeof(std::uint64_t) - 1) / sizeof(std::uint64_t); ++word)
                hash = (hash ^ words[word]) * Prime;
        }
        header.sourceHash = hash;
        return header;
    }

    /// The copy of that clip, when there is one that fits it and holds all its samples: one cut short, by a full disk
    /// or by hand, is decoded again.
    static Sdl::Owned<SDL_RWops> Open(const std::filesystem::path& path, const Header& expected, Header& found) {
        Sdl::Owned<SDL_RWops> file{SDL_RWFromFile(path.c_str(), "rb")};
        if (!file || SDL_RWread(file.get(), &found, sizeof found, 1) != 1 || found.mark != Mark ||
            found.sourceBytes != expected.sourceBytes || found.sourceHash != expected.sourceHash ||
            found.channels <= 0 || found.sampleRate <= 0 ||
            static_cast<std::uint64_t>(SDL_RWsize(file.get())) != sizeof found + found.sampleBytes) {
            return {};
        }
        return file;
    }
};

class SoundDevice::Stream {
public:
    Stream(const AudioClip& clip, bool loop, const std::filesystem::path& decodedFolder) : _loop(loop) {
        int channels = 0;
        int sampleRate = 0;
        const std::optional<DecodedCopy::Header> expected =
            loop && !decodedFolder.empty() ? DecodedCopy::Expected(clip.Path()) : std::nullopt;
        // Named for its kind of header, so that a build of the game that writes another leaves this one be.
        _copyPath = decodedFolder / (clip.Name() + ".3.pcm");
        DecodedCopy::Header found;
        if (expected) {
            _copy = DecodedCopy::Open(_copyPath, *expected, found);
        }
        if (_copy && found.channels == Stereo && found.sampleRate == SampleRate) {
            // Already as the device plays it: read straight into its buffer, in pieces of many buffers at once.
            _direct.resize(DirectReadBytes);
            return;
        }
        if (_copy) {
            channels = found.channels;
            sampleRate = found.sampleRate;
        } else if (_file.emplace(clip.Path()); _file->IsOpen()) {
            channels = _file->Channels();
            sampleRate = _file->SampleRate();
            if (expected) {
                _maker = std::jthread([this, path = clip.Path(), header = *expected](const std::stop_token& stop) {
                    MakeCopy(stop, path, header);
                });
            }
        }
        if (channels > 0) {
            _converter.reset(SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(channels), sampleRate, AUDIO_S16SYS,
                                                Stereo, SampleRate));
        }
    }

    bool IsOpen() const { return _converter != nullptr || !_direct.empty(); }
    void Abandon() { _abandoned = true; }
    bool IsAbandoned() const { return _abandoned; }
    bool IsDrained() const { return _drained; }

    /// The next samples, on the mixer's thread; silence past the end of a clip that does not loop.
    void Fill(std::span<char> samples) {
        if (!_direct.empty()) {
            return FillDirectly(samples);
        }
        const int bytes = static_cast<int>(samples.size());
        while (!_ended && SDL_AudioStreamAvailable(_converter.get()) < bytes) {
            DecodeMore();
        }
        const int got = std::max(SDL_AudioStreamGet(_converter.get(), samples.data(), bytes), 0);
        std::fill(samples.begin() + got, samples.end(), char{0});
        _drained = got == 0;
    }

    /// Out of a hundred and twenty-eight; read by the mixer's thread, set by the game's.
    std::atomic<int> volume = FullVolume;
    /// Mixed until it is stopped, or until the mixer's clock reaches `expires` (when set).
    bool playing = true;
    std::optional<std::uint64_t> expires;
    std::optional<std::uint64_t> pausedAt;

private:
    /// On a thread of its own: the whole loop at once, while the first round plays from the decoder.
    void MakeCopy(const std::stop_token& stop, const std::string& source, DecodedCopy::Header header) {
        VorbisFile file(source);
        if (!file.IsOpen()) {
            return;
        }
        header.channels = file.Channels();
        header.sampleRate = file.SampleRate();
        // Two voices may play the same loop at once, in a cross-fade.
        std::filesystem::path part = _copyPath;
        part += ".part" + std::to_string(reinterpret_cast<std::uintptr_t>(this));
        std::error_code error;
        std::filesystem::create_directories(part.parent_path(), error);
        bool written = false;
        if (Sdl::Owned<SDL_RWops> out{SDL_RWFromFile(part.c_str(), "wb")}) {
            written = SDL_RWwrite(out.get(), &header, sizeof header, 1) == 1;
            std::array<char, 1 << 16> samples{};
            for (std::size_t count = 0; written && !stop.stop_requested() && (count = file.Read(samples)) > 0;) {
                written = SDL_RWwrite(out.get(), samples.data(), 1, count) == count;
                header.sampleBytes += count;
            }
            // The count of the samples, known only now, goes into the header in its place.
            written = written && SDL_RWseek(out.get(), 0, RW_SEEK_SET) == 0 &&
                      SDL_RWwrite(out.get(), &header, sizeof header, 1) == 1;
            written = SDL_RWclose(out.release()) == 0 && written && !stop.stop_requested();
        }
        if (written) {
            std::filesystem::rename(part, _copyPath, error);
        }
        if (!written || error) {
            std::filesystem::remove(part, error);
            return;
        }
        _copyMade = true;
    }

    /// Once the copy is there, reads on from it where the decoder has got to.
    void TakeCopy() {
        _maker.join();
        Sdl::Owned<SDL_RWops> copy{SDL_RWFromFile(_copyPath.c_str(), "rb")};
        if (copy &&
            SDL_RWseek(copy.get(), static_cast<Sint64>(sizeof(DecodedCopy::Header) + _decoded), RW_SEEK_SET) >= 0) {
            _copy = std::move(copy);
            _file.reset();
        }
    }

    std::size_t Read(std::span<char> samples) {
        if (!_copy && _copyMade && _maker.joinable()) {
            TakeCopy();
        }
        if (_copy) {
            return SDL_RWread(_copy.get(), samples.data(), 1, samples.size());
        }
        const std::size_t count = _file->Read(samples);
        _decoded += count;
        return count;
    }

    void Rewind() {
        if (_copy) {
            SDL_RWseek(_copy.get(), sizeof(DecodedCopy::Header), RW_SEEK_SET);
        } else {
            _file->Rewind();
            _decoded = 0;
        }
    }

    void DecodeMore() {
        std::array<char, 4096> decoded{};
        std::size_t count = Read(decoded);
        if (count == 0 && _loop) {
            Rewind();
            count = Read(decoded);
        }
        _ended = count == 0 || SDL_AudioStreamPut(_converter.get(), decoded.data(), static_cast<int>(count)) != 0;
        if (_ended) {
            SDL_AudioStreamFlush(_converter.get());
        }
    }

    void FillDirectly(std::span<char> samples) {
        while (!samples.empty()) {
            if (_directAt == _directEnd) {
                _directAt = 0;
                _directEnd = Read(_direct);
                if (_directEnd == 0) {
                    Rewind();
                    _directEnd = Read(_direct);
                }
                if (_directEnd == 0) {
                    std::ranges::fill(samples, 0);
                    _drained = true;
                    return;
                }
            }
            const std::size_t count = std::min(samples.size(), _directEnd - _directAt);
            std::copy_n(_direct.begin() + static_cast<std::ptrdiff_t>(_directAt), count, samples.begin());
            _directAt += count;
            samples = samples.subspan(count);
        }
    }

    std::optional<VorbisFile> _file;
    /// Bytes of samples that the decoder has given in this round.
    std::size_t _decoded = 0;
    std::filesystem::path _copyPath;
    Sdl::Owned<SDL_RWops> _copy;
    std::atomic<bool> _copyMade = false;
    Sdl::Owned<SDL_AudioStream> _converter;
    /// For a copy in the device's format, what was read of it and is not yet played.
    std::vector<char> _direct;
    std::size_t _directAt = 0;
    std::size_t _directEnd = 0;
    bool _loop;
    bool _ended = false;
    bool _abandoned = false;
    std::atomic<bool> _drained = false;
    /// Last, so that it ends first.
    std::jthread _maker;
};

std::filesystem::path SoundDevice::UsersCache() {
    const char* cache = SDL_getenv("XDG_CACHE_HOME");
    const char* home = SDL_getenv("HOME");
    if (cache != nullptr && *cache == '/') {
        return std::filesystem::path(cache) / "tarnholm" / "sounds";
    }
    return home != nullptr && *home == '/' ? std::filesystem::path(home) / ".cache" / "tarnholm" / "sounds"
                                           : std::filesystem::path();
}

std::unique_ptr<SoundDevice> SoundDevice::Open(std::filesystem::path decodedFolder) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return nullptr;
    }
    if (Mix_OpenAudioDevice(SampleRate, AUDIO_S16SYS, Stereo, BufferSamples, nullptr, 0) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto device = std::unique_ptr<SoundDevice>(new SoundDevice(std::move(decodedFolder)));
    // The voices are mixed here, straight into what the device plays, rather than each through a channel of the
    // mixer's own, which would copy silence for each and mix every sample again.
    Mix_HookMusic(&SoundDevice::MixVoices, device.get());
    return device;
}

SoundDevice::SoundDevice(std::filesystem::path decodedFolder)
    : _decodedFolder(std::move(decodedFolder)), _voice(std::size_t{BufferSamples} * Stereo) {}

SoundDevice::~SoundDevice() {
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundDevice::MixVoices(void* self, std::uint8_t* samples, int bytes) {
    static_cast<SoundDevice*>(self)->Mix(
        std::span(reinterpret_cast<Sint16*>(samples), static_cast<std::size_t>(bytes) / sizeof(Sint16)));
}

void SoundDevice::Mix(std::span<std::int16_t> mixed) {
    const std::scoped_lock lock(_mixing);
    const std::uint64_t now = SDL_GetTicks64();
    // The device hands over silence: the first voice heard is written over it as it sounds alone.
    bool silent = true;
    for (const auto& stream : _streams) {
        if (!stream || !IsMixed(*stream, now)) {
            continue;
        }
        const int volume = stream->volume.load(std::memory_order_relaxed);
        if (silent) {
            stream->Fill({reinterpret_cast<char*>(mixed.data()), mixed.size_bytes()});
            if (volume != FullVolume) {
                for (Sint16& sample : mixed) sample = static_cast<Sint16>(sample * volume / FullVolume);
            }
            silent = false;
            continue;
        }
        _voice.resize(mixed.size());
        stream->Fill({reinterpret_cast<char*>(_voice.data()), _voice.size() * sizeof(Sint16)});
        MixInto(mixed, _voice, volume);
    }
}

bool SoundDevice::IsMixed(Stream& stream, std::uint64_t now) {
    // The time paused does not count towards when it is let go.
    if (stream.playing && !stream.pausedAt && stream.expires && *stream.expires < now) {
        stream.playing = false;
    }
    // A clip that has given all its samples would add only silence.
    return stream.playing && !stream.pausedAt && !stream.IsDrained();
}

std::size_t SoundDevice::VoicesMixed() {
    const std::scoped_lock lock(_mixing);
    const std::uint64_t now = SDL_GetTicks64();
    return static_cast<std::size_t>(
        std::ranges::count_if(_streams, [&](const auto& stream) { return stream && IsMixed(*stream, now); }));
}

std::optional<int> SoundDevice::Play(const AudioClip& clip, bool loop, float volume) {
    for (int channel = 0; channel < ChannelCount; ++channel) {
        // A channel is given up once its clip has been played out, even where its stream was not yet drained.
        if (const auto& stream = _streams.at(static_cast<std::size_t>(channel));
            stream && stream->IsAbandoned() && (stream->IsDrained() || !IsPlaying(*stream))) {
            Stop(channel);
        }
    }
    const auto free = std::ranges::find(_streams, std::unique_ptr<Stream>());
    auto stream = std::make_unique<Stream>(clip, loop, _decodedFolder);
    if (free == _streams.end() || !stream->IsOpen()) {
        return std::nullopt;
    }
    const auto channel = static_cast<int>(free - _streams.begin());
    SetVolume(*stream, volume);
    const std::scoped_lock lock(_mixing);
    *free = std::move(stream);
    return channel;
}

bool SoundDevice::IsPlaying(Stream& stream) {
    const std::scoped_lock lock(_mixing);
    return IsMixed(stream, SDL_GetTicks64()) || (stream.playing && stream.pausedAt);
}

void SoundDevice::SetVolume(Stream& stream, float volume) {
    stream.volume = static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * FullVolume));
}

void SoundDevice::SetVolume(int channel, float volume) {
    SetVolume(*_streams.at(static_cast<std::size_t>(channel)), volume);
}

void SoundDevice::Stop(int channel) {
    std::unique_ptr<Stream> stopped;
    {
        const std::scoped_lock lock(_mixing);
        stopped = std::move(_streams.at(static_cast<std::size_t>(channel)));
    }
    // Ended outside the lock, since ending it waits for the making of its copy to stop.
    stopped.reset();
}

void SoundDevice::StopAll() {
    for (int channel = 0; channel < ChannelCount; ++channel) Stop(channel);
}

void SoundDevice::PlayOut(int channel) {
    Stream& stream = *_streams.at(static_cast<std::size_t>(channel));
    stream.Abandon();
    // Mixed no longer once it has given all its samples, and a second after this at the latest.
    const std::scoped_lock lock(_mixing);
    stream.expires = SDL_GetTicks64() + PlayOutMilliseconds;
}

void SoundDevice::SetPaused(bool paused) {
    const std::scoped_lock lock(_mixing);
    const std::uint64_t now = SDL_GetTicks64();
    for (const auto& stream : _streams) {
        if (!stream || !stream->playing) {
            continue;
        }
        if (paused) {
            stream->pausedAt = now;
        } else if (stream->pausedAt) {
            if (stream->expires) {
                *stream->expires += now - *stream->pausedAt;
            }
            stream->pausedAt.reset();
        }
    }
}

} // namespace Mevo
