#include "engine/ui/button.h"

#include "engine/ui/canvas_group.h"

namespace Mevo {

bool Selectable::IsInteractable() const {
    if (!_interactable || !IsActiveAndEnabled()) return false;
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

void Selectable::OnEnabled() {
    Frame().Parts.control = this;
}

void Selectable::OnDisabled() {
    Frame().Parts.control = nullptr;
    SetPressed(false);
}

void Selectable::SetPressed(bool pressed) {
    if (pressed == _pressed) return;
    _pressed = pressed;
    OnPressedChanged();
}

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) ClickedEvent.Raise();
}

} // namespace Mevo
