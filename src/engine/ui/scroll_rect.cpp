/*
 * Turns drags, wheel turns and scroll bar moves into one number, the content's offset along its
 * axis, which is worked out from the content's place rather than stored. The pointer handlers move
 * the content or set how far it has yet to travel. The late frame step then measures the finger's
 * speed or coasts, and last reports the outcome to the bar and the listeners. The offset reported
 * last is also where the next speed measurement starts, so the report has to follow the
 * measurement.
 */
#include "engine/ui/scroll_rect.h"

#include "engine/time/frame_clock.h"
#include "engine/time/frame_demand.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace Mevo {

namespace {

constexpr float WheelStep = 110;
/// The share of its speed that a glide still has after a second.
constexpr float Deceleration = 0.06f;
constexpr float RestingSpeed = 8;
/// Per second: how fast the spring, the wheel and the measured speed close in on their goal.
constexpr float EasingRate = 16;
constexpr float RubberBandStiffness = 0.55f;
/// Distances below this are rounding noise.
constexpr float Tolerance = 0.05f;

// The share of the remaining way to cover in a frame, made so that the pace does not depend on the
// frame rate: a frame of 1/60 second covers about 0.23, and two frames of half that length cover
// just as much together.
float Easing(float seconds) {
    return 1 - std::exp(-EasingRate * seconds);
}

} // namespace

float ScrollRect::Range() const {
    const float range = (_content.Size() - Viewport().Size())[Index(_axis)];
    return range > Tolerance ? range : 0;
}

float ScrollRect::Offset() const {
    const Rect view = Viewport().LocalRect();
    const Rect content = _content.LocalRect();
    const Vec2 position = _content.Object().LocalPosition();
    return _axis == Axis::Horizontal ? view.min.x - (position + content.min).x
                                     : (position + content.max).y - view.max.y;
}

// Moves by the difference between the wanted and the present offset, so it does not matter where
// the anchored position has its zero.
void ScrollRect::SetOffset(float offset) {
    Vec2 position = _content.AnchoredPosition();
    position[Index(_axis)] += (offset - Offset()) * Sign();
    _content.SetAnchoredPosition(position);
}

float ScrollRect::Overshoot(float offset) const {
    const float overshoot = offset - std::clamp(offset, 0.0f, Range());
    return std::abs(overshoot) > Tolerance ? overshoot : 0;
}

Vec2 ScrollRect::NormalizedPosition() const {
    const float range = Range();
    const float share = range > 0 ? Offset() / range : 0;
    return _axis == Axis::Horizontal ? Vec2(share, 1) : Vec2(0, 1 - share);
}

void ScrollRect::SetNormalizedPosition(Axis axis, float position) {
    if (axis != _axis) return;
    Layout::Flush();
    StopMovement();
    SetOffset((_axis == Axis::Horizontal ? position : 1 - position) * Range());
}

void ScrollRect::BringIntoView(const SceneObject& piece) {
    Layout::Flush();
    StopMovement();
    const Affine toView = Viewport().Object().LocalToWorld().Inverse() * piece.LocalToWorld();
    const Rect local = RectTransform::Of(const_cast<SceneObject&>(piece)).LocalRect();
    const Vec2 one = toView.Apply(local.min), other = toView.Apply(local.max);
    const Rect area{glm::min(one, other), glm::max(one, other)};
    const Rect view = Viewport().LocalRect();
    // How much further the content must go along its way; its start is the left or the top.
    float shift = 0;
    if (_axis == Axis::Horizontal) {
        if (area.max.x > view.max.x) shift = area.max.x - view.max.x;
        // Checked last so that the start wins: in a view from 0 to 400, a piece from 100 to 600
        // first asks for 200, which would put its start at -100, and so gets 100.
        if (area.min.x - shift < view.min.x) shift = area.min.x - view.min.x;
    } else {
        if (area.min.y < view.min.y) shift = view.min.y - area.min.y;
        if (area.max.y + shift > view.max.y) shift = area.max.y - view.max.y;
    }
    SetOffset(std::clamp(Offset() + shift, 0.0f, Range()));
}

void ScrollRect::SetScrollbar(Scrollbar& scrollbar) {
    _scrollbar = &scrollbar;
    // No range is negative, so the next report finds a difference and brings the new bar up to
    // date even if nothing moved.
    _reportedRange = -1;
    scrollbar.ValueChangedEvent.Subscribe(this, &ScrollRect::OnScrollbarMoved);
}

void ScrollRect::OnScrollbarMoved(float value) {
    SetNormalizedPosition(_axis, value);
}

bool ScrollRect::IsMoving() const {
    return _draggingFinger || _velocity != 0 || _wheelDistanceLeft != 0 || Overshoot(Offset()) != 0;
}

void ScrollRect::StopMovement() {
    _velocity = 0;
    _wheelDistanceLeft = 0;
}

// Measured in the viewport, which does not move along with the content that follows the finger.
float ScrollRect::FingerOffset(Vec2 finger) const {
    return Canvas::ScreenToLocal(Viewport().Object(), finger)[Index(_axis)] * Sign();
}

void ScrollRect::OnBeginDrag(PointerEventData& pointer) {
    StopMovement();
    _draggingFinger = pointer.PointerId;
    // The content follows the finger from where it came down, however far it went before it counted as a drag.
    _dragOrigin = Offset() - FingerOffset(pointer.PressPosition);
}

void ScrollRect::OnDrag(PointerEventData& pointer) {
    if (_draggingFinger != pointer.PointerId) return;
    const float wanted = _dragOrigin + FingerOffset(pointer.Position);
    const float overshoot = Overshoot(wanted);
    const float view = std::max(1.0f, Viewport().Size()[Index(_axis)]);
    // Beyond an end the content lags behind the finger and stays less than a whole view away: with
    // a view of 400, pulling 100 too far shows about 48.
    const float stretch = view * (1 - 1 / (std::abs(overshoot) * RubberBandStiffness / view + 1));
    SetOffset(wanted - overshoot + std::copysign(stretch, overshoot));
}

void ScrollRect::OnEndDrag(PointerEventData& pointer) {
    // The speed measured during the drag is kept, and becomes the glide.
    if (_draggingFinger == pointer.PointerId) _draggingFinger.reset();
}

void ScrollRect::OnScroll(PointerEventData& pointer) {
    if (_draggingFinger) return;
    // Counts in what earlier turns left to travel, so quick turns add up. With a range of 300, an
    // offset of 250 and nothing left, a delta of -1 aims at 360, is held to 300 and leaves 50.
    const float goal = Offset() + _wheelDistanceLeft - pointer.ScrollDelta * WheelStep;
    _wheelDistanceLeft = std::clamp(goal, 0.0f, Range()) - Offset();
    _velocity = 0;
}

void ScrollRect::OnDisabled() {
    _draggingFinger.reset();
    StopMovement();
}

void ScrollRect::OnLateFrame() {
    Layout::Flush();
    const float seconds = FrameClock::UnscaledDelta();
    if (!_draggingFinger)
        Coast(seconds);
    else if (seconds > 0)
        _velocity = std::lerp(_velocity, (Offset() - _reportedOffset) / seconds, Easing(seconds));
    Report();
    if (!_draggingFinger && IsMoving()) FrameDemand::RequestSmoothFrame();
}

void ScrollRect::Coast(float seconds) {
    if (!IsMoving()) return;
    // Easing alone would near the goal without reaching it, so the last half unit is taken at
    // once.
    const bool lastStep = std::abs(_wheelDistanceLeft) < 0.5f;
    const float wheelStep = _wheelDistanceLeft * (lastStep ? 1 : Easing(seconds));
    _wheelDistanceLeft -= wheelStep;

    float offset = Offset() + wheelStep + _velocity * seconds;
    _velocity *= std::pow(Deceleration, seconds);
    if (const float overshoot = Overshoot(offset); overshoot != 0) {
        offset -= overshoot * (std::abs(overshoot) < 0.5f ? 1 : Easing(seconds));
        _velocity *= 1 - Easing(2 * seconds);
    }
    if (std::abs(_velocity) < RestingSpeed) _velocity = 0;
    SetOffset(offset);
}

void ScrollRect::Report() {
    const float offset = Offset();
    const float range = Range();
    if (offset == _reportedOffset && range == _reportedRange) return;
    _reportedOffset = offset;
    _reportedRange = range;
    if (_scrollbar) {
        _scrollbar->Object().SetActive(range > 0);
        if (range > 0) _scrollbar->SetSize(1 - range / _content.Size()[Index(_axis)]);
        // Set without notifying, since the bar's event would come back through OnScrollbarMoved
        // and stop the glide.
        _scrollbar->SetValueWithoutNotify(NormalizedPosition()[Index(_axis)]);
    }
    ValueChangedEvent.Raise(NormalizedPosition());
}

} // namespace Mevo
