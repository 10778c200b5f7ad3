// The base of what a canvas draws in a rectangle and lets the player tap. An object has at most one.
#pragma once

#include "engine/math/color.h"
#include "engine/ui/rect_transform.h"

#include <optional>

namespace Mevo {

class DrawList;

/// How the canvas and the controls above a graphic want it to look.
struct GraphicLook {
    /// Multiplies red, green and blue.
    float shade = 1;
    bool grey = false;
    /// Multiplies the borders of sliced sprites.
    float borderScale = 1;

    Color Shade(Color color) const { return {color.r * shade, color.g * shade, color.b * shade, color.a}; }
};

/// By itself it draws nothing and only catches taps.
class Graphic : public UIComponent {
public:
    const Mevo::Color& Color() const { return _color; }
    void SetColor(const Mevo::Color& color);

    /// Whether taps stop here, however transparent the graphic is.
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }
    /// Whether a tap at this world point stops here: within the rectangle, unless a graphic knows its shape better.
    virtual bool Catches(Vec2 point) const;
    /// Whether something is drawn at this world point. On the screen that keeps a tap from what lies beneath,
    /// even where the graphic is no target; a canvas group that does not block taps lets them through.
    virtual bool Covers(Vec2) const { return false; }
    /// Where it draws, in world space.
    virtual Rect DrawnRect() const { return Frame().WorldRect(); }
    /// Holds every world point at which Catches or Covers could hold as the graphic stands now; nothing where that is
    /// not known without working something out.
    virtual std::optional<Rect> HitArea() const { return Frame().WorldRect(); }

    virtual float PreferredSize(Axis) const { return 0; }
    /// Draws nothing by itself.
    virtual void Draw(DrawList&, const GraphicLook&) const { _drawsAlike = true; }
    /// Whether what the last Draw added follows from nothing but the graphic's place, rectangle, colour and look, the
    /// list's view, and what marks the drawing changed, so that a recording of the canvas tree it stands in may stand
    /// for it in later frames. Not for a graphic that does not say so.
    bool DrawsAlike() const { return _drawsAlike; }

protected:
    bool Contains(Vec2 point) const;
    void OnEnabled() override;
    void OnDisabled() override;

    /// For Draw of a graphic whose drawing follows from nothing else, or whose other inputs call DrawingChanged.
    void DrawAlike() const { _drawsAlike = true; }
    /// Whatever changes how the graphic looks, beyond its place, rectangle, colour and look, calls this.
    void DrawingChanged() const { Frame().MarkDrawingChanged(); }

private:
    Mevo::Color _color{1, 1, 1, 1};
    bool _raycastTarget = true;
    mutable bool _drawsAlike = false;
};

} // namespace Mevo
