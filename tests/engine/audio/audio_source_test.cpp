#include "engine/audio/audio_source.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/vorbis_file.h"
#include "engine/scene/scene_object.h"
#include "engine/support/engine_test.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace Mevo {
namespace {

class Sound : public EngineTest {
protected:
    Sound() {
        setup.contentFolder = engine->ContentFolder() / "../tests/engine/audio/content";
        Relaunch();
    }
    ~Sound() override { unsetenv("SDL_AUDIODRIVER"); }

    /// Half a second of 440 Hz.
    static AudioSource& PlayTone(bool loop) {
        auto& source = SceneObject::Create("Voice").Add<AudioSource>();
        source.SetClip(AudioClip::Find("tone"));
        source.SetLoop(loop);
        source.Play();
        return source;
    }
};

TEST_F(Sound, ClipsAreFoundByNameWithTheirLength) {
    EXPECT_FLOAT_EQ(AudioClip::Find("tone")->Length(), 0.5f);
    EXPECT_EQ(AudioClip::Find("thunder"), nullptr);
}

TEST_F(Sound, WithoutADeviceVoicesRunTheirCourse) {
    setenv("SDL_AUDIODRIVER", "none", 1);
    AudioMixer& mixer = AudioMixer::Instance();
    mixer.OpenDevice();
    EXPECT_FALSE(mixer.HasDevice());

    AudioSource& once = PlayTone(false);
    AudioSource& looping = PlayTone(true);
    RunFor(0.4);
    EXPECT_THAT(mixer.Voices(), testing::ElementsAre(&once, &looping));
    RunFor(0.2);
    EXPECT_THAT(mixer.Voices(), testing::ElementsAre(&looping));
    looping.Object().Destroy();
    Step();
    EXPECT_THAT(mixer.Voices(), testing::IsEmpty());
}

TEST_F(Sound, AMutedVoiceKeepsItsPlaceAndItsVolume) {
    AudioSource& source = PlayTone(true);
    AudioMixer::Instance().Group("Music").volume = 0.5f;
    source.SetMixerGroup(&AudioMixer::Instance().Group("Music"));
    source.SetVolume(0.5f);
    source.SetMuted(true);
    RunFor(0.7);
    EXPECT_EQ(source.AudibleVolume(), 0);
    source.SetMuted(false);
    EXPECT_EQ(source.AudibleVolume(), 0.25f);
    EXPECT_NEAR(source.Position(), 0.2, 0.03);
}

/// The sound library's disk driver stands in for the loudspeakers.
class RecordedSound : public Sound {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", _recording.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "5", 1);
        AudioMixer::Instance().OpenDevice(decoded);
        ASSERT_TRUE(AudioMixer::Instance().HasDevice());
    }

    /// Waits until the device has played that many seconds more, and returns how many frames it has played in all.
    /// Each write of the device wakes it; a device that writes nothing for ten seconds has stopped.
    std::size_t Listen(std::size_t seconds) const {
        const struct Watch {
            ~Watch() { close(fd); }
            int fd;
        } watch{inotify_init1(IN_CLOEXEC)};
        const int writes = watch.fd;
        if (writes < 0 || inotify_add_watch(writes, _recording.c_str(), IN_MODIFY) < 0)
            throw std::system_error(errno, std::generic_category(), "Cannot watch the recording");
        const std::size_t enough = FramesPlayed() + seconds * FramesPerSecond;
        while (FramesPlayed() < enough) {
            pollfd written{.fd = writes, .events = POLLIN, .revents = 0};
            if (poll(&written, 1, 10'000) != 1) throw std::runtime_error("The device stopped playing.");
            std::array<char, 4096> events{};
            if (read(writes, events.data(), events.size()) < 0)
                throw std::system_error(errno, std::generic_category(), "Cannot read what was written");
        }
        return enough;
    }

    int WavesBetween(std::size_t first, std::size_t end) const {
        const std::vector<Frame> frames = Heard(end);
        int waves = 0;
        for (std::size_t i = first + 1; i < end; ++i) waves += frames[i - 1][1] < 4000 && frames[i][1] >= 4000;
        return waves;
    }

    static constexpr std::size_t FramesPerSecond = 44100;
    const std::filesystem::path decoded = setup.dataFolder / "decoded";

    using Frame = std::array<std::int16_t, 2>;

    std::vector<Frame> Heard(std::size_t end) const {
        std::vector<Frame> frames(end);
        std::ifstream(_recording, std::ios::binary)
            .read(reinterpret_cast<char*>(frames.data()), static_cast<std::streamsize>(end * sizeof(Frame)));
        return frames;
    }

private:
    std::size_t FramesPlayed() const { return std::filesystem::file_size(_recording) / sizeof(Frame); }

    std::filesystem::path _recording = setup.dataFolder / "heard.raw";
};

TEST_F(RecordedSound, TheDeviceHearsALoopAtItsPitchPastTheEndOfItsClip) {
    PlayTone(true);
    const std::size_t end = Listen(2);
    EXPECT_NEAR(WavesBetween(end - FramesPerSecond, end), 440, 5);
}

TEST_F(RecordedSound, AClipIsHeardToItsEndThoughTheGamesClockGetsThereFirst) {
    AudioSource& source = PlayTone(false);
    RunFor(0.6);
    EXPECT_FALSE(source.IsPlaying());
    source.Object().Destroy();
    // Nor does a clip played meanwhile take its channel from it; this one is too soft to be counted.
    auto& soft = SceneObject::Create("Voice").Add<AudioSource>();
    soft.SetClip(AudioClip::Find("tone"));
    soft.SetVolume(0.1f);
    soft.Play();
    Step();
    EXPECT_NEAR(WavesBetween(0, Listen(1)), 220, 5);
}

TEST_F(RecordedSound, ClipsThatHaveEndedGiveTheirChannelsBack) {
    for (int voice = 0; voice < 40; ++voice) PlayTone(false);
    RunFor(0.6);
    // Heard to their ends, they are no longer mixed, though no other clip has taken their channels.
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    const std::size_t quiet = Listen(1);
    EXPECT_EQ(AudioMixer::Instance().VoicesMixed(), 0U);
    PlayTone(false);
    EXPECT_NEAR(WavesBetween(quiet, Listen(1)), 220, 5);
}

/// Each buffer of the device holds the voices' next samples, and silence past a clip's end, whichever voice it is.
TEST_F(RecordedSound, ClipsPlayedTogetherFallSilentWhereTheyEnd) {
    PlayTone(false);
    PlayTone(false);
    const std::vector<Frame> heard = Heard(Listen(1));
    const auto sounding = [](const Frame& frame) { return frame != Frame{}; };
    const auto first = std::ranges::find_if(heard, sounding);
    const auto last = std::ranges::find_if(heard.rbegin(), heard.rend(), sounding).base();
    ASSERT_NE(first, heard.end());
    // Each starts at the start of one of the device's buffers: played in the same frame, both in the same one, or
    // the second a buffer or two later where the device took the next while they were started (as on a busy
    // machine). Either way the sound ends half a second after the later start, inside a buffer, not where the buffer
    // ends as it would after a voice's stale samples.
    constexpr std::ptrdiff_t Buffer = 2048;
    constexpr auto Half = static_cast<std::ptrdiff_t>(FramesPerSecond / 2);
    EXPECT_LE(last - first, Half + 2 * Buffer) << "half a second of the two";
    EXPECT_EQ((last - first) % Buffer, Half % Buffer) << "silent from the later one's end";
    // Heard to their ends, they are mixed no longer, though the game's clock has not got there to let them go.
    EXPECT_EQ(AudioMixer::Instance().VoicesMixed(), 0U);
}

/// As while the window is minimised or covered: nothing is heard, and the time paused does not count towards when a
/// clip that the game's clock has seen to its end is let go.
TEST_F(RecordedSound, WhilePausedNothingIsHeardAndAClipPlaysOnToItsEndAfter) {
    PlayTone(false);
    RunFor(0.6);
    AudioMixer::Instance().SetPaused(true);
    // What was mixed before the pause is still in the device's buffers.
    const std::size_t paused = Listen(0) + FramesPerSecond / 5;
    std::this_thread::sleep_for(std::chrono::milliseconds(1300));
    const std::size_t resumed = Listen(0);
    const std::vector<Frame> heard = Heard(resumed);
    EXPECT_TRUE(std::all_of(heard.begin() + static_cast<std::ptrdiff_t>(paused), heard.end(),
                            [](const Frame& frame) { return frame == Frame{}; }));
    AudioMixer::Instance().SetPaused(false);
    EXPECT_NEAR(WavesBetween(0, Listen(1)), 220, 5) << "the half second of it, before the pause and after";
}

/// A loop's first round leaves its samples in a file, which later plays read for as long as it fits the clip.
TEST_F(RecordedSound, ALoopIsDecodedOnceAndThenReadFromItsCopy) {
    AudioSource& first = PlayTone(true);
    const std::size_t once = Listen(1);
    const std::filesystem::path copy = decoded / "tone.3.pcm";
    ASSERT_TRUE(std::filesystem::exists(copy));
    const VorbisFile tone((setup.contentFolder / "sounds/tone.ogg").string());
    const auto bytes = std::size_t(tone.Channels() * tone.SampleRate() / 2) * sizeof(std::int16_t);
    constexpr std::size_t HeaderBytes = 40;
    EXPECT_EQ(std::filesystem::file_size(copy), HeaderBytes + bytes) << "a header and the clip's own samples";
    EXPECT_NEAR(WavesBetween(once - FramesPerSecond / 2, once), 220, 5) << "a round after the first, from the copy";
    first.Object().Destroy();
    Step();

    // A copy made silent is heard so, which shows that it is what plays.
    std::fstream(copy, std::ios::in | std::ios::out | std::ios::binary)
        .seekp(HeaderBytes)
        .write(std::string(bytes, '\0').data(), static_cast<std::streamsize>(bytes));
    AudioSource& second = PlayTone(true);
    std::size_t end = Listen(1);
    EXPECT_EQ(WavesBetween(end - FramesPerSecond / 2, end), 0);
    second.Object().Destroy();
    Step();

    // The same clip written again later, as another install or checkout of the game has it, still plays its copy.
    const std::filesystem::path clip = setup.contentFolder / "sounds/tone.ogg";
    const auto written = std::filesystem::last_write_time(clip);
    std::filesystem::last_write_time(clip, written - std::chrono::hours(24));
    AudioSource& again = PlayTone(true);
    std::filesystem::last_write_time(clip, written);
    end = Listen(1);
    EXPECT_EQ(WavesBetween(end - FramesPerSecond / 2, end), 0);
    again.Object().Destroy();
    Step();

    // One that says it was made from another file, as after an update of the game, is made again.
    std::fstream(copy, std::ios::in | std::ios::out | std::ios::binary).seekp(16).write("changed", 8);
    AudioSource& third = PlayTone(true);
    end = Listen(1);
    EXPECT_NEAR(WavesBetween(end - FramesPerSecond / 2, end), 220, 5);
    third.Object().Destroy();
    Step();

    // One cut short, as by a full disk, is made again whole rather than played as it is.
    std::filesystem::resize_file(copy, HeaderBytes + bytes / 2);
    AudioSource& fourth = PlayTone(true);
    Listen(1);
    EXPECT_EQ(std::filesystem::file_size(copy), HeaderBytes + bytes);
    fourth.Object().Destroy();
    Step();

    // The copy made anew is read round after round.
    PlayTone(true);
    end = Listen(2);
    EXPECT_NEAR(WavesBetween(end - FramesPerSecond * 3 / 2, end), 660, 5);
}

/// The game's music is in the device's own format, and reaches it sample for sample as decoded: a voice alone at its
/// volume, and voices together as the sum of theirs, held within the samples' range.
class RecordedMusic : public RecordedSound {
protected:
    const std::string path = (setup.contentFolder / "../../../../content/sounds/background_music.ogg").string();
    const AudioClip music{"music", path, VorbisFile(path).Seconds()};

    void PlayMusic(float volume) const {
        auto& source = SceneObject::Create("Music").Add<AudioSource>();
        source.SetClip(&music);
        source.SetVolume(volume);
        source.Play();
    }

    /// The samples of the first second of music from its first sound on: as decoded, and as heard from the first sound
    /// on.
    std::pair<std::vector<std::int16_t>, std::vector<std::int16_t>> DecodedAndHeard() const {
        const std::vector<Frame> heard = Heard(Listen(2));
        VorbisFile decoder(path);
        EXPECT_EQ(decoder.Channels(), 2);
        EXPECT_EQ(decoder.SampleRate(), int(FramesPerSecond));
        std::vector<Frame> decoded(FramesPerSecond);
        for (std::size_t bytes = 0; bytes < decoded.size() * sizeof(Frame);) {
            const std::size_t count =
                decoder.Read({reinterpret_cast<char*>(decoded.data()) + bytes, decoded.size() * sizeof(Frame) - bytes});
            if (count == 0) throw std::runtime_error("The music ends within a second.");
            bytes += count;
        }
        const auto sounding = [](const Frame& frame) { return frame != Frame{}; };
        const auto start = std::ranges::find_if(decoded, sounding);
        const auto heardStart = std::ranges::find_if(heard, sounding);
        if (start == decoded.end() || heard.end() - heardStart < decoded.end() - start)
            throw std::runtime_error("Too little music was heard.");
        const auto samples = [](auto from, std::ptrdiff_t frames) {
            const auto* first = reinterpret_cast<const std::int16_t*>(&*from);
            return std::vector<std::int16_t>(first, first + frames * 2);
        };
        return {samples(start, decoded.end() - start), samples(heardStart, decoded.end() - start)};
    }
};

TEST_F(RecordedMusic, AVoiceIsHeardExactlyAsItWasDecodedAtItsVolume) {
    PlayMusic(0.5f);
    const auto [decoded, heard] = DecodedAndHeard();
    std::size_t differing = 0;
    for (std::size_t each = 0; each < decoded.size(); ++each) differing += heard[each] != decoded[each] * 64 / 128;
    EXPECT_EQ(differing, 0U);
}

TEST_F(RecordedMusic, VoicesTogetherAreHeardAsTheSumOfEachHeldWithinRange) {
    constexpr std::array Volumes{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.75f};
    for (const float volume : Volumes) PlayMusic(volume);
    const auto [decoded, heard] = DecodedAndHeard();
    // Played in the same frame, the voices start in the same buffer of the device, or, where the device took the next
    // one or two while they were started (as on a busy machine), those after each such moment a buffer later.
    constexpr std::size_t Buffer = 2048 * 2;
    const std::size_t voices = Volumes.size();
    std::size_t fewest = decoded.size();
    std::size_t held = 0;
    for (std::size_t second = 1; second <= voices; ++second) {
        for (std::size_t third = second; third <= voices; ++third) {
            std::size_t differing = 0;
            for (std::size_t each = 0; each < decoded.size(); ++each) {
                int sum = 0;
                for (std::size_t voice = 0; voice < voices; ++voice) {
                    const std::size_t start = voice < second ? 0 : voice < third ? Buffer : 2 * Buffer;
                    const auto volume = static_cast<int>(Volumes.at(voice) * 128);
                    sum = std::clamp(sum + (each >= start ? decoded[each - start] * volume / 128 : 0), -32768, 32767);
                    held += second == voices && (sum == 32767 || sum == -32768);
                }
                differing += heard[each] != sum;
            }
            fewest = std::min(fewest, differing);
        }
    }
    EXPECT_EQ(fewest, 0U);
    EXPECT_GT(held, 0U) << "at these volumes the loudest of the music goes past what a sample holds";
}

} // namespace
} // namespace Mevo
