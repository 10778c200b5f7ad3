/*
 * Works out a canvas scale from the screen's size, its dpi and the rules. Each frame compares the
 * size and the rules with the last ones and goes on only after a change; disabling puts back a
 * scale of 1 and 100 pixels per unit.
 */
#include "widgets/layout/mevo_canvas_scaler.h"

#include "engine/graphics/scene/screen.h"
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

namespace Mevo {

float MevoCanvasScaler::Settings::ScaleFor(Vec2 screenSize, float screenDpi) const {
    const float dpi = screenDpi > 0 ? screenDpi : ReferenceDPI;
    if (UIScaleMode == ScaleMode::ConstantPixelSize) return ScaleFactor;
    if (UIScaleMode == ScaleMode::ConstantPhysicalSize) return dpi / ReferenceDPI * ScaleFactor;

    const Vec2 ratio = screenSize / ReferenceResolution;
    const float match = KeepReferenceInSight ? float(ratio.y < ratio.x) : MatchWidthOrHeight;
    // Blending logarithms treats halving and doubling alike: ratios of 2 and 0.5 at a match of 0.5
    // give 1, not 1.25.
    const float fitted = std::exp2(Lerp(std::log2(ratio.x), std::log2(ratio.y), match));
    const Vec2 room = screenSize / SmallestRoom;
    const float legible = std::min({LegibleScale, room.x, room.y});
    const float scale = KeepReferenceInSight ? std::max(fitted, legible) : fitted;
    if (UIScaleMode == ScaleMode::ScaleWithScreenSize) return scale;

    const float excessInches =
        std::max(0.0f, Lerp(screenSize.x, screenSize.y, match) / dpi - LargeScreenThresholdInches);
    // With the default rules, 1920 by 1080 at 96 dpi is 11.25 inches high, 8.56 over the
    // threshold, so 1.5 shrinks by 21.4 percent to about 1.18.
    return std::max(MinimumCanvasScale, scale * (1 - excessInches * LargeScreenDampeningFactor));
}

void MevoCanvasScaler::OnStart() {
    _screenDpi = Screen::Dpi();
    // A scale worked out before the dpi was read must not stand, so the next frame computes it
    // again.
    _scaledFor.reset();
}

void MevoCanvasScaler::OnFrame() {
    const Inputs inputs{Screen::Size(), Rules};
    if (_scaledFor == inputs) return;
    _scaledFor = inputs;
    if (_canvas.IsRootCanvas() && _canvas.Space() == RenderSpace::Screen)
        Write(Rules.ScaleFor(inputs.screenSize, _screenDpi), Rules.ReferencePixelsPerUnit);
}

void MevoCanvasScaler::OnDisabled() {
    _scaledFor.reset();
    Write(1, 100);
}

void MevoCanvasScaler::Write(float scaleFactor, float pixelsPerUnit) {
    if (std::exchange(_lastScaleFactor, scaleFactor) != scaleFactor) _canvas.SetScaleFactor(scaleFactor);
    if (std::exchange(_lastPixelsPerUnit, pixelsPerUnit) != pixelsPerUnit)
        _canvas.SetReferencePixelsPerUnit(pixelsPerUnit);
}

} // namespace Mevo
