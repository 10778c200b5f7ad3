/*
 * Keeps the table of playable clips and gives a started sound a child object with an
 * AudioClipPlayer of its own. The constructor fills _audioClips, and CanPlay, GetAudioType and
 * Play go by it from then on. A looping sound is also registered in _loopingSounds under its clip,
 * which is how Stop finds it and how a second request joins the running one. A one-shot is not
 * registered, and SetMuted reaches it through the child objects.
 */
#include "game/audio/audio_playback_engine.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/log/log.h"
#include "engine/routines/action_invoker.h"

#include <algorithm>

namespace Mevo {

namespace {

constexpr std::pair<Clip, std::string_view> Sounds[] = {
    {Clip::BackgroundMusic, "background_music"},
    {Clip::Click, "click"},
    {Clip::Woosh, "woosh"},
    {Clip::CashRegister, "cash_register"},
    {Clip::Impact, "impact"},
    {Clip::Construction, "construction"},
    {Clip::CrowdCheer, "crowd_cheer"},
    {Clip::Insert, "insert"},
    {Clip::Balloon, "balloon"},
    {Clip::StoreBell, "store_bell"},
    {Clip::Harbor, "harbor"},
    {Clip::Truck, "truck"},
    {Clip::LevelUp, "level_up"},
    {Clip::Tutorial, "tutorial"},
    {Clip::Pling, "pling"},
    {Clip::LiftBuilding, "lift_building"},
    {Clip::DropBuilding, "drop_building"},
    {Clip::MoveBuilding, "move_building"},
    {Clip::WooshBuilding, "woosh_building"},
    {Clip::FlipBuilding, "flip_building"},
    {Clip::Applause, "applause"},
    {Clip::Build, "build"},
    {Clip::CarHorn, "car_horn"},
    {Clip::Demolish, "demolish"},
    {Clip::Fairy, "fairy"},
    {Clip::Button, "button"},
};

std::string_view NameOf(AudioType channel) {
    return channel == AudioType::Music ? "Music" : "SFX";
}

} // namespace

AudioPlaybackEngine::AudioPlaybackEngine(std::span<const AudioType> channels,
                                         std::span<const AudioClipSettings> clips) {
    for (auto channel = channels.begin(); channel != channels.end(); ++channel)
        if (std::find(channels.begin(), channel, *channel) != channel)
            Log::Warning("Duplicate AudioclipPlayer for '{}'", NameOf(*channel));
    // The first setting for a clip wins, since CanPlay is true once it is stored. A clip whose
    // channel is not in `channels` is left out, so Play will refuse it.
    for (const AudioClipSettings& settings : clips) {
        if (CanPlay(settings.Clip))
            Log::Warning("Duplicate AudioClipSetting for '{}'", settings.Clip);
        else if (std::ranges::find(channels, settings.AudioType) == channels.end())
            Log::Warning("No AudioClipPlayer of type '{}' found for '{}'", NameOf(settings.AudioType), settings.Clip);
        else
            _audioClips.emplace(settings.Clip, settings);
    }
}

AudioPlaybackEngine& AudioPlaybackEngine::Create() {
    constexpr AudioType Channels[] = {AudioType::Music, AudioType::SFX};
    std::vector<AudioClipSettings> clips;
    for (const auto& [clip, name] : Sounds) {
        const AudioType channel = clip == Clip::BackgroundMusic ? AudioType::Music : AudioType::SFX;
        // A sound that is not found is skipped here, so its clip fails CanPlay later instead of
        // carrying a null pointer into Play.
        if (const AudioClip* sound = AudioClip::Find(name))
            clips.push_back({clip, channel, sound, &AudioMixer::Instance().Group(NameOf(channel))});
    }
    return SceneObject::CreatePersistent("AudioPlaybackEngine").Add<AudioPlaybackEngine>(Channels, clips);
}

AudioType AudioPlaybackEngine::GetAudioType(Clip clip) const {
    if (CanPlay(clip)) return _audioClips.at(clip).AudioType;
    Log::Warning("Missing AudioClipSetting for '{}' - Assuming SFX AudioType", clip);
    return AudioType::SFX;
}

AudioClipPlayer* AudioPlaybackEngine::Play(Clip clip, bool looping, const PlayOptions& options) {
    if (!CanPlay(clip)) {
        Log::Warning("Missing AudioClipSetting for '{}'", clip);
        return nullptr;
    }
    // Recorded before the check for a running loop, so a clip that merely goes on counts as last
    // started too.
    const AudioClipSettings& settings = _audioClips.at(clip);
    (settings.AudioType == AudioType::Music ? _lastStartedMusicClip : _lastStartedSFXClip) = clip;
    // The options of this call are not applied: the loop keeps the fade and any end time it was
    // started with.
    if (looping && IsLooping(clip)) return _loopingSounds.at(clip).Get();

    auto& player = Object().CreateChild(ToString(clip)).Add<AudioClipPlayer>(settings.AudioType);
    if (!looping) {
        player.Play(*settings.AudioClip, *settings.MixerGroup, options.fadeInDuration);
        return &player;
    }
    _loopingSounds[clip] = player;
    player.PlayLooping(*settings.AudioClip, *settings.MixerGroup, options.fadeInDuration);
    // With duration 10 and fadeOutDuration 2, the fade begins after 10 seconds and takes 2 more.
    if (options.duration > 0)
        ActionInvoker::Invoke(*this, {this, [this, clip, options] { Stop(clip, options.fadeOutDuration); }},
                              options.duration, false);
    return &player;
}

void AudioPlaybackEngine::Stop(Clip clip, float fadeOutDuration) {
    // Taken out of the map before the fade, so IsLooping is false at once and a new Play of the
    // same clip gets its own player while the old one fades.
    const auto looping = _loopingSounds.extract(clip);
    if (!looping) return Log::Warning("Cannot stop '{}' because it currently isn't playing.", clip);
    if (looping.mapped()) looping.mapped()->Stop(fadeOutDuration);
}

void AudioPlaybackEngine::SetMuted(AudioType channel, bool muted) {
    // Acts on the players that exist now. A sound started later is not muted by this, so
    // AudioPlayer sets that itself after Play.
    for (AudioClipPlayer* player : Object().GetAllInChildren<AudioClipPlayer>())
        if (player->AudioType() == channel) player->SetMuted(muted);
}

} // namespace Mevo
