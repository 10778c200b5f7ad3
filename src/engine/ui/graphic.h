// The base of what a canvas draws in a rectangle and lets the player tap. An object has at most one.
#pragma once

#include "engine/graphics/list/draw_list.h"
#include "engine/math/color.h"
#include "engine/ui/rect_transform.h"

namespace Mevo {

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

    virtual float PreferredSize(Axis) const { return 0; }
    /// Draws nothing by itself.
    virtual void Draw(DrawList&, const GraphicLook&) const { _drawingRecorded = true; }
    /// Whether all that the last Draw added is recorded, so that it may stand for the graphic in later frames as long
    /// as nothing marks the drawing changed. Not for a graphic that does not record what it draws.
    bool DrawingRecorded() const { return _drawingRecorded; }

protected:
    bool Contains(Vec2 point) const;
    void OnEnabled() override;
    void OnDisabled() override;

    /// Adds what `draw` added last time, if the graphic's place, rectangle and colour, `look` and what of the list
    /// decides it are as they were then and ForgetRecording was not called since; otherwise calls `draw` and records
    /// what it adds.
    template <class DrawAnew>
    void DrawRecorded(DrawList& list, const GraphicLook& look, DrawAnew&& draw) const {
        _drawingRecorded = true;
        if (AddRecording(list, look)) return;
        const DrawList::Mark from = list.BeginRecording();
        draw();
        list.EndRecording(from, _recorded);
        _drawingRecorded = DrawList::IsRecorded(_recorded);
    }
    /// Whatever changes how the graphic looks, beyond its place, rectangle, colour and look, calls this.
    void ForgetRecording() const;
    /// For a graphic that draws nothing this time.
    void DrewNothing() const { _drawingRecorded = true; }

private:
    /// What decided the recorded drawing, besides the list.
    struct RecordedFor {
        Affine toWorld;
        Rect rect;
        Mevo::Color color;
        float shade = 1;
        float borderScale = 1;
        bool grey = false;
    };

    bool AddRecording(DrawList& list, const GraphicLook& look) const;

    Mevo::Color _color{1, 1, 1, 1};
    bool _raycastTarget = true;
    mutable DrawList::RecordedQuads _recorded;
    mutable RecordedFor _recordedFor;
    mutable bool _drawingRecorded = false;
};

} // namespace Mevo
