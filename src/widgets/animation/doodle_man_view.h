// Makes the picture of a character blink at random moments.
#pragma once

#include "engine/scene/component.h"

namespace Mevo {

class Image;
struct Sprite;

class DoodleManView final : public Component {
public:
    DoodleManView(Image& image, const Sprite* eyesOpen, const Sprite* eyesClosed)
        : _doodleManImage(image), _doodleManEyesOpenSprite(eyesOpen), _doodleManEyesClosedSprite(eyesClosed) {}

private:
    static constexpr float MIN_EMOJI_WAIT_SECONDS = 3;
    static constexpr float MAX_EMOJI_WAIT_SECONDS = 40;
    // Serves both as the length of a blink and as the gap before a quick second one.
    static constexpr float EMOJI_DURATION_SECONDS = 0.1f;

    void OnEnabled() override;
    // The routine has no end of its own, and without this each enabling would add another.
    void OnDisabled() override { StopAllRoutines(); }
    Routine BlinkRoutine();

    // Not owned: the image must outlive this component.
    Image& _doodleManImage;
    const Sprite* _doodleManEyesOpenSprite;
    const Sprite* _doodleManEyesClosedSprite;
};

} // namespace Mevo
