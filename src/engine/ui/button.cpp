/*
 * Keeps a control's pressed state and passes clicks on to its events. While enabled, a control
 * stands in its rectangle's `Parts`, where the canvas finds it when drawing. Presses and clicks
 * both ask IsInteractable first.
 */
#include "engine/ui/button.h"

#include "engine/engine.h"
#include "engine/ui/canvas_group.h"

namespace Mevo {

bool Selectable::IsInteractable() const {
    if (!_interactable || !IsActiveAndEnabled()) return false;
    // Starts at the control's own object, so a group beside it counts too; a disabled group is
    // passed over.
    for (const SceneObject* object = &Object(); object; object = object->Parent()) {
        const auto* const group = object->Get<CanvasGroup>();
        if (group && group->IsActiveAndEnabled() && !group->Interactable()) return false;
    }
    return true;
}

void Selectable::OnPointerDown(PointerEventData&) {
    SetPressed(IsInteractable());
}

void Selectable::OnPointerUp(PointerEventData&) {
    SetPressed(false);
}

void Selectable::OnCreated() {
    // Whoever collects the controls beneath a rectangle collects them again.
    Frame().MarkPlacementChanged();
}

void Selectable::OnEnabled() {
    Frame().Parts.control = this;
    Frame().MarkDrawingChanged();
    Frame().MarkPlacementChanged();
}

void Selectable::OnDisabled() {
    Frame().Parts.control = nullptr;
    Frame().MarkDrawingChanged();
    Frame().MarkPlacementChanged();
    // No release may reach a disabled control, so the press ends here.
    SetPressed(false);
}

void Selectable::OnDestroyed() {
    Frame().MarkPlacementChanged();
}

void Selectable::SetPressed(bool pressed) {
    if (pressed == _pressed) return;
    Frame().MarkDrawingChanged();
    // Stored before the hook runs, so that an override reading IsPressed sees the new state.
    _pressed = pressed;
    OnPressedChanged();
}

namespace {

struct ButtonClicks {
    Event<> anyClicked;
};

} // namespace

void Button::OnPointerClick(PointerEventData&) {
    Click();
}

void Button::Click() {
    // Asked once, before either event: a handler of the first that switches the button off does
    // not stop the second.
    if (!IsInteractable()) return;
    AnyClickedEvent().Raise();
    ClickedEvent.Raise();
}

Event<>& Button::AnyClickedEvent() {
    return Engine::State<ButtonClicks>().anyClicked;
}

} // namespace Mevo
