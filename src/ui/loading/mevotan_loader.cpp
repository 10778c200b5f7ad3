/*
 * Builds the loading screen fully transparent and animates it through two canvas groups, one for
 * the backdrop and one for the logo with its bar. The intro fades them in one after the other, and
 * the outro fades both out together.
 */
#include "ui/loading/mevotan_loader.h"

#include "engine/math/curve.h"
#include "engine/time/frame_clock.h"
#include "ui/canvas_order.h"
#include "ui/loading/backdrop.h"

namespace Mevo {

namespace {

constexpr float SkyFadeDuration = 0.35f;
constexpr float RestFadeDuration = 0.25f;

// The caller must keep the group alive until the routine ends, as it is held by reference across
// frames. Time is added before the alpha is set, so the last pass lands on or past the end: with
// frames of 0.1 s and a duration of 0.25 s the curve is asked for 0.4, 0.8 and 1.2.
Routine FadeIn(CanvasGroup& group, float duration) {
    for (float elapsed = 0; elapsed < duration;) {
        elapsed += FrameClock::Delta();
        group.SetAlpha(Curve::EaseInOut().Evaluate(elapsed / duration));
        co_await NextFrame();
    }
}

} // namespace

MevotanLoader::MevotanLoader() {
    using namespace Theme;
    auto& canvas = ScreenCanvas(Object(), "LoadingScreen", CanvasOrder::Loader);
    // Catches taps even while all is transparent, so that the old scene can start nothing more.
    canvas.Object().Add<Graphic>();
    _skyCanvas = &Backdrop::Create(canvas, "loading").Object().Add<CanvasGroup>();

    auto& rest = Column(canvas, {.spacing = 36});
    Icon(rest, {.sprite = "logo"}, {.size = {500, 220}});
    const auto bar = Bar(rest, {}, {.size = {440, 32}});
    bar.label.SetLocalizedString(Localization::Key("loading_screen.loading"));
    _progressbar = &bar.fill;
    _restCanvas = &rest.Add<CanvasGroup>();

    _skyCanvas->SetAlpha(0);
    _restCanvas->SetAlpha(0);
}

void MevotanLoader::SetProgress(float normalisedProgress) {
    _progressbar->SetFillAmount(normalisedProgress);
}

Routine MevotanLoader::DoIntroAnimation() {
    co_await FadeIn(*_skyCanvas, SkyFadeDuration);
    co_await FadeIn(*_restCanvas, RestFadeDuration);
}

Routine MevotanLoader::DoOutroAnimation() {
    // Both groups follow the sky's duration here, so that the logo and the bar never outlast the
    // backdrop behind them.
    for (float elapsed = 0; elapsed < SkyFadeDuration;) {
        elapsed += FrameClock::Delta();
        _restCanvas->SetAlpha(1 - elapsed / SkyFadeDuration);
        _skyCanvas->SetAlpha(1 - elapsed / SkyFadeDuration);
        co_await NextFrame();
    }
}

} // namespace Mevo
