// Keeps a root canvas at a usable size on every screen.
#pragma once

#include "engine/math/geometry.h"
#include "engine/scene/component.h"

#include <optional>

namespace Mevo {

class Canvas;

class MevoCanvasScaler final : public Component {
public:
    enum class ScaleMode {
        ConstantPixelSize = 0,
        ScaleWithScreenSize = 1,
        ConstantPhysicalSize = 2,
        /// With the screen's size, but a little smaller on physically large screens.
        ScaleWithDPIScreenSize = 99,
    };

    struct Settings {
        ScaleMode UIScaleMode = ScaleMode::ScaleWithDPIScreenSize;
        float ReferencePixelsPerUnit = 100;
        Vec2 ReferenceResolution{1280, 720};
        /// Also stands in when the screen reports none.
        float ReferenceDPI = 96;
        /// 0 matches the width, 1 the height.
        float MatchWidthOrHeight = 1;
        float ScaleFactor = 1;
        float LargeScreenThresholdInches = 2.69f;
        float LargeScreenDampeningFactor = 0.025f;
        float MinimumCanvasScale = 0.25f;
        /// For windows, which come in any shape: match whichever side keeps the reference resolution in sight.
        bool KeepReferenceInSight = false;
        /// With `KeepReferenceInSight`, the scale below which texts and buttons would be too small to read and tap:
        /// a small or narrow window shows less than the reference resolution instead, and the layouts make room,
        /// down to `SmallestRoom`.
        float LegibleScale = 0;
        Vec2 SmallestRoom{660, 495};

        float ScaleFor(Vec2 screenSize, float screenDpi) const;
        bool operator==(const Settings&) const = default;
    };

    MevoCanvasScaler(Canvas& canvas, const Settings& settings) : Rules(settings), _canvas(canvas) {}

    /// A change takes effect in the next frame.
    Settings Rules;

private:
    void OnEnabled() override { OnFrame(); }
    void OnStart() override;
    void OnFrame() override;
    void OnDisabled() override;
    void OnParentChanged() override { _scaledFor.reset(); }
    void Write(float scaleFactor, float pixelsPerUnit);

    /// The scale follows from these and the canvas's place alone, and is worked out again only when they change.
    struct Inputs {
        Vec2 screenSize;
        Settings rules;
        bool operator==(const Inputs&) const = default;
    };

    Canvas& _canvas;
    float _screenDpi = 0;
    float _lastScaleFactor = 1;
    float _lastPixelsPerUnit = 100;
    std::optional<Inputs> _scaledFor;
};

} // namespace Mevo
