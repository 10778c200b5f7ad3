// A view onto content larger than itself, scrolled along one axis by dragging, the wheel or a scroll bar. It
// glides after a fling and springs back from beyond either end.
#pragma once

#include "engine/events/event.h"
#include "engine/input/pointer_events.h"
#include "engine/ui/rect_transform.h"

#include <optional>

namespace Mevo {

class Scrollbar;

class ScrollRect final : public UIComponent,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
public:
    /// The content's parent is the viewport, and usually carries a `RectMask`.
    ScrollRect(RectTransform& content, Axis axis) : _content(content), _axis(axis) {}

    RectTransform& Content() const { return _content; }
    RectTransform& Viewport() const { return *_content.ParentRect(); }
    Axis ScrollAxis() const { return _axis; }

    /// Zero shows the content's left or bottom end, one its right or top end. Content that fits stays at its
    /// start, the left or the top.
    Vec2 NormalizedPosition() const;
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float position) { SetNormalizedPosition(Axis::Horizontal, position); }
    void SetVerticalNormalizedPosition(float position) { SetNormalizedPosition(Axis::Vertical, position); }
    void SetNormalizedPosition(Axis axis, float position);

    /// Keeps a bar in step both ways, and hides it while the content fits.
    void SetScrollbar(Scrollbar& scrollbar);
    bool IsMoving() const;
    void StopMovement();
    /// Scrolls as little as brings the piece of the content into the view, its start first where it is the longer.
    void BringIntoView(const SceneObject& piece);

    void OnBeginDrag(PointerEventData& pointer) override;
    void OnDrag(PointerEventData& pointer) override;
    void OnEndDrag(PointerEventData& pointer) override;
    void OnScroll(PointerEventData& pointer) override;

    /// The normalized position, at most once a frame, after it or the sizes changed.
    Event<Vec2> ValueChangedEvent;

protected:
    void OnDisabled() override;
    void OnLateFrame() override;

private:
    /// How much of the content does not fit.
    float Range() const;
    /// How much of the content lies before the viewport's left or top edge.
    float Offset() const;
    void SetOffset(float offset);
    /// The signed distance beyond the nearer end.
    float Overshoot(float offset) const;
    /// One where the offset grows as the content moves along its axis, else minus one.
    float Sign() const { return _axis == Axis::Horizontal ? -1.0f : 1.0f; }
    float FingerOffset(Vec2 finger) const;
    void Coast(float seconds);
    void Report();
    void OnScrollbarMoved(float value);

    RectTransform& _content;
    Axis _axis;
    Scrollbar* _scrollbar = nullptr;

    std::optional<int> _draggingFinger;
    /// The offset less the finger's, when the drag began.
    float _dragOrigin = 0;
    float _velocity = 0;
    float _wheelDistanceLeft = 0;
    float _reportedOffset = 0;
    float _reportedRange = -1;
};

} // namespace Mevo
