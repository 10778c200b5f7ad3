/*
 * Decides whether a sound may be heard and hands it to the AudioPlaybackEngine, which outlives the
 * scene. Init must come first, because Play refuses everything without settings. Loops asked for
 * on a silent channel wait in _loopingAudioClipRequests until OnSettingChanged finds the channel
 * on.
 */
#include "game/audio/audio_player.h"

#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "game/settings/settings.h"

#include <algorithm>

namespace Mevo {

AudioPlaybackEngine& AudioPlayer::Playback() {
    return AudioPlaybackEngine::HasInstance() ? *AudioPlaybackEngine::Instance() : AudioPlaybackEngine::Create();
}

void AudioPlayer::Init(Settings& settings) {
    _settings = &settings;
    settings.SettingChangedEvent.Subscribe(this, &AudioPlayer::OnSettingChanged);
    // Every button of the scene clicks, whatever else its handler plays.
    Button::AnyClickedEvent().Subscribe(this, [this] { Play(Clip::Click); });
}

// The override can silence but not force: with the setting off, an override of true still gives
// false.
bool AudioPlayer::MusicOn() const {
    return _settings && _settings->MusicOn() && !_settings->MuteAudio() && MusicOnOverride.value_or(true);
}

bool AudioPlayer::SFXOn() const {
    return _settings && _settings->SFXOn() && !_settings->MuteAudio() && SFXOnOverride.value_or(true);
}

void AudioPlayer::Play(Clip clip, bool looping, const PlayOptions& options) {
    if (!_settings) return Log::Warning("AudioPlayer isn't initialized yet. Cannot play '{}'", clip);
    if (!Playback().CanPlay(clip)) return Log::Warning("Missing AudioClipSetting or AudioClipPlayer for '{}'", clip);

    const bool isOn = IsOn(Playback().GetAudioType(clip));
    // A loop that already runs is passed on even when its channel is off; its player comes back
    // and stays muted.
    if (isOn || (looping && IsLooping(clip))) {
        if (AudioClipPlayer* player = Playback().Play(clip, looping, options)) player->SetMuted(!isOn);
    } else if (looping) {
        // The options wait too, so a duration of 30 counts from the real start, not from the
        // request.
        _loopingAudioClipRequests.push_back({clip, options});
    }
}

void AudioPlayer::StopLooping(Clip clip, float fadeOutDuration) {
    if (std::erase_if(_loopingAudioClipRequests, [clip](const auto& request) { return request.clip == clip; }) == 0)
        Playback().Stop(clip, fadeOutDuration);
}

bool AudioPlayer::IsLooping(Clip clip) const {
    return Playback().IsLooping(clip) ||
           std::ranges::any_of(_loopingAudioClipRequests, [clip](const auto& request) { return request.clip == clip; });
}

void AudioPlayer::OnSettingChanged() {
    for (const AudioType channel : {AudioType::Music, AudioType::SFX}) Playback().SetMuted(channel, !IsOn(channel));
    // The list is emptied first because the loop refills it with requests that must go on waiting;
    // appending to the vector being walked could invalidate the iteration.
    for (const AudioClipRequest& request : std::exchange(_loopingAudioClipRequests, {})) {
        if (IsOn(Playback().GetAudioType(request.clip)))
            PlayLooping(request.clip, request.options);
        else
            _loopingAudioClipRequests.push_back(request);
    }
}

void PlaySound(Clip clip) {
    if (AudioPlayer::HasInstance()) AudioPlayer::Instance()->Play(clip);
}

} // namespace Mevo
