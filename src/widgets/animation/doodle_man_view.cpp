/*
 * Swaps an open-eyed and a closed-eyed sprite in an endless routine. Eyes stay closed for 0.1 s
 * and open for 3 to 40 s, or for just 0.1 s when a quick second blink is drawn.
 */
#include "widgets/animation/doodle_man_view.h"

#include "engine/math/random.h"
#include "engine/ui/image.h"

namespace Mevo {

void DoodleManView::OnEnabled() {
    StartRoutine(BlinkRoutine());
}

Routine DoodleManView::BlinkRoutine() {
    for (;;) {
        _doodleManImage.SetSprite(_doodleManEyesOpenSprite);
        const bool blinksTwice = Random::Range(0, 5) == 1;
        co_await RealSeconds(blinksTwice ? EMOJI_DURATION_SECONDS
                                         : Random::Range(MIN_EMOJI_WAIT_SECONDS, MAX_EMOJI_WAIT_SECONDS));
        _doodleManImage.SetSprite(_doodleManEyesClosedSprite);
        co_await RealSeconds(EMOJI_DURATION_SECONDS);
    }
}

} // namespace Mevo
