#include "localization/components/localized_text.h"

#include "core/text/utf8.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "localization/components/display_text.h"
#include "localization/localization.h"

#include <algorithm>
#include <stdexcept>

namespace Mevo {

namespace {

bool IsShapedArabic(std::string_view shown) {
    const auto isPresentationForm = [](char16_t letter) { return letter >= 0xFB50 && letter <= 0xFEFC; };
    return Localization::IsCurrentCultureArabic() && std::ranges::any_of(Utf8::ToUtf16(shown), isPresentationForm);
}

} // namespace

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
        _originalAlignment = _text->Alignment();
        _originallyWraps = _text->Format().wrap;
    }
    return *_text;
}

void LocalizedText::Apply() {
    Text& field = TextField();
    if (_value && _adjustAlignment) field.SetAlignment(ToDisplayAnchor(_originalAlignment));
    field.SetText(ToDisplayText(_value));

    // Wrapping a reversed line would put its end on top, so one that is too long shrinks instead.
    TextFormat format = field.Format();
    if (!format.shrinkToFit || !_originallyWraps) return;
    format.wrap = !IsShapedArabic(field.GetText());
    field.SetFormat(format);
}

void LocalizedText::OnStart() {
    if (!_staticKey.empty() && !_value) SetLocalizedString(Localization::Key(_staticKey));
}

} // namespace Mevo
