/*
 * Sets the counting time of currency counters and gives them an icon that can be made to pop.
 */
#include "widgets/currency/currency_tween_helper.h"

#include "core/tweening/tracks.h"

namespace Mevo {

namespace {

constexpr float CountingSeconds = 0.6f;

} // namespace

CurrencyTweenHelper::CurrencyTweenHelper(RectTransform& icon)
    : TweenHelper(CountingSeconds), _icon(icon), _iconTweener(icon.Object().Add<Tweener>()) {
    _iconTweener.AddTrack<TransformScaleTweenerTrack>(
        icon.Object(), {.from = Vec3(1), .to = Vec3(1.25f), .duration = 0.25f, .curve = Curve::ThereAndBack()});
}

void CurrencyTweenHelper::PopIcon() {
    // A pop still under way is stopped, so that each landing starts it anew.
    if (_iconTweener.IsPlaying()) _iconTweener.Stop();
    _iconTweener.Play();
}

} // namespace Mevo
