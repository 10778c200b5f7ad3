/*
 * Checks sounds, music and the stored audio settings by looking at the mixer's live voices. The
 * fixture ties the player to its settings before each test, so a toggle acts on the sounds that
 * play and on those that wait. RunFor moves time on, and a voice's volume, position and mute state
 * then show how far a fade or a loop has come.
 */
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/support/engine_test.h"
#include "game/audio/background_music_changer.h"
#include "game/settings/settings.h"

#include <gmock/gmock.h>

namespace Mevo {
namespace {

class Audio : public EngineTest {
protected:
    Audio() { player.Init(settings); }
    static const std::vector<AudioSource*>& Voices() { return AudioMixer::Instance().Voices(); }

    Settings settings;
    AudioPlayer& player = SceneObject::Create("audio").Add<AudioPlayer>();
};

TEST_F(Audio, EveryClipHasASoundThatEndsByItself) {
    // The range holds 26 values and 14 is passed over, which leaves the 25 voices expected below;
    // a clip added inside the range changes that count.
    for (int clip = int(Clip::Click); clip <= int(Clip::Button); ++clip)
        if (clip != 14) PlaySound(Clip(clip));
    EXPECT_EQ(Voices().size(), 25u);
    RunFor(10);
    EXPECT_TRUE(AudioPlaybackEngine::Instance()->Object().Children().empty());
}

TEST_F(Audio, OnASilencedChannelEffectsAreDroppedAndMusicWaits) {
    settings.ToggleSFX(false);
    settings.ToggleMusic(false);
    player.Play(Clip::Click);
    player.PlayLooping(Clip::BackgroundMusic, {.fadeInDuration = 2});
    settings.ToggleSFX(true);
    EXPECT_TRUE(Voices().empty());

    settings.ToggleMusic(true);
    RunFor(1);
    ASSERT_EQ(Voices().size(), 1u);
    // One second into a fade-in of two: 1 / 2 = 0.5.
    EXPECT_NEAR(Voices()[0]->Volume(), 0.5f, 0.01f);
}

TEST_F(Audio, MusicKeepsItsPlaceThroughMutesAndTheNextScenesStart) {
    const auto& changer = player.Object().Add<BackgroundMusicChanger>();
    changer.Init();
    RunFor(2);
    // Each mute belongs to the object that asked for it. Two are held here, so taking back the
    // first must leave the music muted.
    settings.ToggleMuteAudio(this, true);
    settings.ToggleMuteAudio(&changer, true);
    settings.ToggleMuteAudio(this, false);
    // A second Init, as at the start of a scene, has to carry on with the voice that plays and not
    // add another.
    changer.Init();
    ASSERT_EQ(Voices().size(), 1u);
    EXPECT_TRUE(Voices()[0]->Muted());

    settings.ToggleMuteAudio(&changer, false);
    EXPECT_FALSE(Voices()[0]->Muted());
    EXPECT_NEAR(Voices()[0]->Position(), 2, 0.1f);
}

TEST_F(Audio, ALoopWithADurationFadesOutByItself) {
    player.PlayLooping(Clip::Harbor, {.duration = 10, .fadeOutDuration = 2});
    // The fade-out follows the duration and isn't part of it: it runs from 10 to 12 seconds, so
    // the volume is half at 11 and the voice is gone at 12.1.
    RunFor(11);
    ASSERT_EQ(Voices().size(), 1u);
    EXPECT_NEAR(Voices()[0]->Volume(), 0.5f, 0.02f);
    RunFor(1.1);
    EXPECT_TRUE(Voices().empty());
}

TEST_F(Audio, SettingsSurviveAReloadAndAnUnlistedLanguageFallsBack) {
    settings.ToggleMusic(false);
    StorageDictionary stored = settings.Serialize();
    stored.Set("CultureIdentifier", "tlh");
    const Settings reloaded(stored);
    EXPECT_FALSE(reloaded.MusicOn());
    EXPECT_TRUE(reloaded.SFXOn());
    EXPECT_EQ(reloaded.CultureIdentifier(), settings.CultureIdentifier());
    // The Portuguese was stored under its earlier name.
    stored.Set("CultureIdentifier", "Português");
    EXPECT_EQ(Settings(stored).CultureIdentifier(), "Português (Brasil)");
}

} // namespace
} // namespace Mevo
