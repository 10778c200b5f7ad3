#include "engine/audio/audio_source.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/scene/scene_object.h"
#include "engine/support/engine_test.h"

#include <cstdlib>
#include <fstream>
#include <thread>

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

TEST_F(Sound, TheDeviceHearsALoopAtItsPitchPastTheEndOfItsClip) {
    const auto recording = setup.dataFolder / "heard.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    AudioMixer::Instance().OpenDevice();
    ASSERT_TRUE(AudioMixer::Instance().HasDevice());
    PlayTone(true);

    using Frame = std::array<std::int16_t, 2>;
    std::vector<Frame> second(44100);
    const auto bytes = static_cast<std::streamoff>(second.size() * sizeof(Frame));
    const auto enough = std::filesystem::file_size(recording) + 2 * static_cast<std::uintmax_t>(bytes);
    while (std::filesystem::file_size(recording) < enough) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::ifstream(recording, std::ios::binary)
        .seekg(static_cast<std::streamoff>(enough) - bytes)
        .read(reinterpret_cast<char*>(second.data()), bytes);

    int waves = 0;
    for (std::size_t i = 1; i < second.size(); ++i) waves += second[i - 1][1] < 4000 && second[i][1] >= 4000;
    EXPECT_NEAR(waves, 440, 5);
}

} // namespace
} // namespace Mevo
