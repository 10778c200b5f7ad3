// Controls that the player presses.
#pragma once

#include "engine/events/event.h"
#include "engine/input/pointer_events.h"
#include "engine/ui/rect_transform.h"

namespace Mevo {

/// The base of every control. It is drawn darker while pressed, and grey while it is not `Interactable`.
class Selectable : public UIComponent, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) {
        if (interactable != _interactable) Frame().MarkDrawingChanged();
        _interactable = interactable;
    }
    /// Whether it reacts: it is enabled and interactable, and so is every canvas group above it.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }

    void OnPointerDown(PointerEventData& pointer) override;
    void OnPointerUp(PointerEventData& pointer) override;

    /// What the colours are multiplied by while pressed.
    float PressedShade = 0.88f;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    virtual void OnPressedChanged() {}

private:
    void SetPressed(bool pressed);

    bool _interactable = true;
    bool _pressed = false;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData& pointer) override;
    /// What a tap on it does, when it is interactable.
    void Click();

    Event<> ClickedEvent;
    /// Raised before the button's own `ClickedEvent` for a click on any button: the place for the sound that
    /// every button makes.
    static Event<>& AnyClickedEvent();
};

} // namespace Mevo
