/*
 * Finds the Text of its object on first use, then writes the translated value and a mirrored
 * alignment to it.
 */
#include "localization/components/localized_text.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "localization/components/display_text.h"
#include "localization/localization.h"

#include <stdexcept>

namespace Mevo {

LocalizedText::LocalizedText(std::string staticKey, bool adjustAlignment)
    : _staticKey(std::move(staticKey)), _adjustAlignment(adjustAlignment) {}

void LocalizedText::SetLocalizedString(ILocalizedString value) {
    _value = std::move(value);
    Apply();
}

Text& LocalizedText::TextField() {
    if (!_text) {
        _text = Object().Get<Text>();
        if (!_text) throw std::logic_error("'" + Object().Path() + "' has a LocalizedText but no Text.");
        // Read once, before Apply changes it, so that repeated calls mirror the original and never
        // an already mirrored alignment.
        _originalAlignment = _text->Alignment();
    }
    return *_text;
}

void LocalizedText::Apply() {
    Text& field = TextField();
    // Without a value the alignment stays as it is.
    if (_value && _adjustAlignment) field.SetAlignment(ToDisplayAnchor(_originalAlignment));
    field.SetText(ToDisplayText(_value));
}

void LocalizedText::OnStart() {
    if (!_staticKey.empty() && !_value) SetLocalizedString(Localization::Key(_staticKey));
}

} // namespace Mevo
