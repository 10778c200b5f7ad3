/*
 * Shows a checked flag by a sprite and two optional texts; a tap flips it through the public
 * setter, then raises the event.
 */
#include "widgets/controls/checkbox.h"

#include "engine/ui/image.h"

namespace Mevo {

void Checkbox::SetIsChecked(bool isChecked) {
    // Setting the state it already has redraws nothing.
    if (std::exchange(_isChecked, isChecked) != isChecked) ShowState();
}

void Checkbox::OnPointerClick(PointerEventData&) {
    SetIsChecked(!_isChecked);
    CheckboxEvent.Raise(_isChecked);
}

void Checkbox::ShowState() const {
    _parts.targetImage.SetSprite(_isChecked ? _parts.checkSprite : _parts.uncheckedSprite);
    if (_parts.checkedTextObject) _parts.checkedTextObject->SetActive(_isChecked);
    if (_parts.uncheckedTextObject) _parts.uncheckedTextObject->SetActive(!_isChecked);
}

} // namespace Mevo
