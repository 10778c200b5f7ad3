// Controls whose value, from 0 to 1, is a place along a track.
#pragma once

#include "engine/ui/button.h"

namespace Mevo {

class TrackControl : public Selectable, public IDragHandler {
public:
    float Value() const { return _value; }
    /// Clamps, and raises `ValueChangedEvent` when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);

    Event<float> ValueChangedEvent;

protected:
    void OnEnabled() override;
    virtual void ShowValue() = 0;

private:
    float _value = 0;
};

/// A bar that fills from the left. Its fill and its handle each run the width of their own parent.
class Slider final : public TrackControl {
public:
    explicit Slider(RectTransform& fill, RectTransform* handle = nullptr) : _fill(fill), _handle(handle) {}

    void OnPointerDown(PointerEventData& pointer) override;
    void OnDrag(PointerEventData& pointer) override;

private:
    void ShowValue() override;

    RectTransform& _fill;
    RectTransform* _handle;
};

/// A handle, as long as the visible share of a scroll view's content, that slides within its parent.
class Scrollbar final : public TrackControl {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Scrollbar(RectTransform& handle, Direction direction) : _handle(handle), _direction(direction) {}

    Direction GetDirection() const { return _direction; }
    Axis SlideAxis() const;
    /// The handle's share of the track.
    float Size() const { return _size; }
    void SetSize(float size);

    void OnPointerDown(PointerEventData& pointer) override;
    void OnDrag(PointerEventData& pointer) override;

private:
    void ShowValue() override;
    /// Turns a value into a share of the handle's way from the left or bottom, and back.
    float Directed(float value) const;

    RectTransform& _handle;
    Direction _direction;
    float _size = 0.2f;
    /// From the handle's start to the finger, as a share of the track.
    float _grip = 0;
};

} // namespace Mevo
