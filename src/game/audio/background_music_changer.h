// Cross-fades from whatever music plays to a scene's own.
#pragma once

#include "game/audio/audio_player.h"

namespace Mevo {

// Init needs the scene's AudioPlayer to exist already, as it dereferences the instance.
class BackgroundMusicChanger final : public Component {
public:
    explicit BackgroundMusicChanger(Clip clip = Clip::BackgroundMusic, float crossFadeDuration = 1.5f,
                                    bool crossFadeToSameClip = false)
        : _clip(clip), _crossFadeDuration(crossFadeDuration), _crossFadeToSameClip(crossFadeToSameClip) {}

    void Init() const {
        AudioPlayer& audio = *AudioPlayer::Instance();
        const std::optional<Clip> last = audio.LastStartedMusicClip();
        // The old loop must be stopped before the new one starts: for the same clip, PlayLooping
        // would otherwise just continue it. Without crossFadeToSameClip that is what happens, and
        // the music runs on unbroken.
        if (last && (_crossFadeToSameClip || last != _clip)) audio.StopLooping(*last, _crossFadeDuration);
        audio.PlayLooping(_clip, {.fadeInDuration = _crossFadeDuration});
    }

private:
    Clip _clip;
    float _crossFadeDuration;
    bool _crossFadeToSameClip;
};

} // namespace Mevo
