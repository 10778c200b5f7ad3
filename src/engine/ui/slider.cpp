/*
 * Turns the finger's place on a track into a value from 0 to 1, and shows that value by moving the
 * anchors of a fill or a handle. Drags end in SetValue, which stores the value, shows it and then
 * raises the event if it changed. The silent setter skips only the event.
 */
#include "engine/ui/slider.h"

#include "engine/ui/canvas.h"

#include <algorithm>

namespace Mevo {

namespace {

/// How far along the parent of `part` the finger is, from its left or bottom edge.
float ShareOfTrack(const RectTransform& part, Axis axis, const PointerEventData& pointer) {
    const RectTransform& track = *part.ParentRect();
    const float length = track.Size()[Index(axis)];
    const Vec2 fromCorner = Canvas::ScreenToLocal(track.Object(), pointer.Position) - track.LocalRect().min;
    return length > 0 ? fromCorner[Index(axis)] / length : 0;
}

void Span(RectTransform& part, Axis axis, float from, float to) {
    Vec2 min = part.AnchorMin();
    Vec2 max = part.AnchorMax();
    min[Index(axis)] = from;
    max[Index(axis)] = to;
    part.SetAnchors(min, max);
}

} // namespace

void TrackControl::SetValue(float value) {
    const float before = _value;
    SetValueWithoutNotify(value);
    if (_value != before) ValueChangedEvent.Raise(_value);
}

void TrackControl::SetValueWithoutNotify(float value) {
    // Written this way round, a NaN also becomes zero, because it does not compare as greater.
    _value = value > 0 ? std::min(value, 1.0f) : 0;
    ShowValue();
}

void TrackControl::OnEnabled() {
    Selectable::OnEnabled();
    ShowValue();
}

void Slider::OnPointerDown(PointerEventData& pointer) {
    Selectable::OnPointerDown(pointer);
    OnDrag(pointer);
}

void Slider::OnDrag(PointerEventData& pointer) {
    if (IsInteractable()) SetValue(ShareOfTrack(_handle ? *_handle : _fill, Axis::Horizontal, pointer));
}

void Slider::ShowValue() {
    Span(_fill, Axis::Horizontal, 0, Value());
    if (_handle) Span(*_handle, Axis::Horizontal, Value(), Value());
}

Axis Scrollbar::SlideAxis() const {
    const bool sideways = _direction == Direction::LeftToRight || _direction == Direction::RightToLeft;
    return sideways ? Axis::Horizontal : Axis::Vertical;
}

void Scrollbar::SetSize(float size) {
    _size = std::clamp(size, 0.0f, 1.0f);
    ShowValue();
}

void Scrollbar::OnPointerDown(PointerEventData& pointer) {
    Selectable::OnPointerDown(pointer);
    // Where on the handle the finger took hold. From left to right, at size 0.2 and value 0.5, the
    // handle starts at 0.4; a press at 0.45 grips at 0.05, and dragging to 0.65 gives 0.75. A
    // press beside the handle grips its middle and moves it there at once.
    _grip = ShareOfTrack(_handle, SlideAxis(), pointer) - Directed(Value()) * (1 - _size);
    if (_grip >= 0 && _grip <= _size) return;
    _grip = _size / 2;
    OnDrag(pointer);
}

void Scrollbar::OnDrag(PointerEventData& pointer) {
    // A handle that fills the track has nowhere to go, and the division below would be by zero.
    if (!IsInteractable() || _size >= 1) return;
    SetValue(Directed((ShareOfTrack(_handle, SlideAxis(), pointer) - _grip) / (1 - _size)));
}

void Scrollbar::ShowValue() {
    const float start = Directed(Value()) * (1 - _size);
    Span(_handle, SlideAxis(), start, start + _size);
}

float Scrollbar::Directed(float value) const {
    return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom ? 1 - value : value;
}

} // namespace Mevo
