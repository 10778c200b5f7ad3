// The root of a tree of interface objects, which it draws and hit-tests in the order of the hierarchy: parents
// beneath their children, earlier siblings beneath later ones.
#pragma once

#include "engine/input/tap_surface.h"
#include "engine/ui/rect_transform.h"

namespace Mevo {

/// A screen canvas covers the screen, and the world positions of its objects are screen pixels. A world canvas
/// is seen through the main camera, like a sprite.
class Canvas final : public TapSurface {
public:
    /// A world canvas skips a child, with all beneath it, whose rectangle is this far out of sight.
    static constexpr float CullMargin = 400;

    explicit Canvas(RenderSpace space = RenderSpace::Screen, int sortingOrder = 0);

    /// The outermost canvas at or above the object, or null.
    static Canvas* RootOf(const SceneObject& object);
    bool IsRootCanvas() const { return RootOf(Object()) == this; }
    bool TakesTaps() const override { return IsRootCanvas(); }

    /// Pixels per interface unit of a screen canvas.
    float ScaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float factor);
    /// A sliced sprite's borders keep their own size at 100.
    float ReferencePixelsPerUnit() const { return _referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float pixels) { _referencePixelsPerUnit = pixels; }

    /// Conversions for any object, whether it is on a screen canvas or in the world.
    static Affine LocalToScreen(const SceneObject& object);
    static Vec2 ScreenToLocal(const SceneObject& object, Vec2 screenPoint);

    /// The topmost graphic that catches a tap at this point of the canvas's space; failing that, on a screen
    /// canvas, the topmost that draws there; or null.
    SceneObject* HitTest(Vec2 point) const override;

    Rect Bounds() const override;
    void Draw(DrawList& list) override;
    bool DrawsDescendants() const override { return true; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void CoverScreen();

    float _scaleFactor = 1;
    float _referencePixelsPerUnit = 100;
    Vec2 _coveredScreen{0};
};

} // namespace Mevo
