/*
 * Drives a Text, a TextMesh or both through one wrapper. The first activation captures the text
 * component and its alignment, takes up the key if no text was set, and subscribes to culture
 * changes. After that each route ends in Apply, which works from the stored original text and
 * alignment.
 */
#include "localization/components/text_localizer.h"

#include "engine/log/log.h"
#include "engine/scene/scene_object.h"
#include "engine/text/text_mesh.h"
#include "engine/ui/text.h"
#include "localization/components/display_text.h"
#include "localization/localization.h"

#include <stdexcept>
#include <utility>

namespace Mevo::inline Translation {
namespace {

// Anchors are numbered row by row, and a mesh's alignments are their columns.
constexpr int AnchorColumns = 3;

// A mesh alignment has no row, so it is placed in the middle one; this relies on both enums
// running left, centre, right.
TextAnchor MapMeshToTextAlignment(TextAlignment alignment) {
    return static_cast<TextAnchor>(static_cast<int>(TextAnchor::MiddleLeft) + static_cast<int>(alignment));
}

// The row is dropped: counting from zero, LowerRight is 8, and 8 % 3 = 2 is the right column.
TextAlignment MapTextToMeshAlignment(TextAnchor anchor) {
    return static_cast<TextAlignment>(static_cast<int>(anchor) % AnchorColumns);
}

} // namespace

TextLocalizer::SomeTextComponent::SomeTextComponent(const SceneObject& object)
    : _uiText(object.Get<Text>()), _meshText(object.Get<TextMesh>()) {
    if (!_uiText && !_meshText) Log::Error("KORVA Localization: '{}' has neither a Text nor a TextMesh", object.Path());
}

void TextLocalizer::SomeTextComponent::SetText(const std::string& text) {
    if (_uiText) _uiText->SetText(text);
    if (_meshText) _meshText->SetText(text);
}

// When both kinds are present, the Text decides the alignment, though the setters write to both.
TextAnchor TextLocalizer::SomeTextComponent::Alignment() const {
    if (_uiText) return _uiText->Alignment();
    return _meshText ? MapMeshToTextAlignment(_meshText->Alignment()) : TextAnchor::MiddleCenter;
}

void TextLocalizer::SomeTextComponent::SetAlignment(TextAnchor anchor) {
    if (_uiText) _uiText->SetAlignment(anchor);
    if (_meshText) _meshText->SetAlignment(MapTextToMeshAlignment(anchor));
}

TextLocalizer::TextLocalizer(std::string key, bool shouldTranslate, bool shouldAdjustAlignment)
    : _key(std::move(key)), _shouldTranslate(shouldTranslate), _shouldAdjustAlignment(shouldAdjustAlignment) {}

// Before the first activation this only stores the values; OnEnabled then applies them and ignores
// the key if the text is set.
void TextLocalizer::SetText(ILocalizedString text, bool translate, bool adjustAlignment) {
    _originalText = std::move(text);
    _shouldTranslate = translate;
    _shouldAdjustAlignment = adjustAlignment;
    Apply();
}

void TextLocalizer::SetOriginalText(SceneObject& object, ILocalizedString originalText, bool translate,
                                    bool adjustAlignment) {
    auto* localizer = object.Get<TextLocalizer>();
    // A new one applies at once, and must not mirror a text whose alignment is to be left alone.
    if (!localizer) localizer = &object.Add<TextLocalizer>("", translate, adjustAlignment);
    localizer->SetText(std::move(originalText), translate, adjustAlignment);
}

void TextLocalizer::SetOriginalText(Component& text, ILocalizedString originalText, bool translate,
                                    bool adjustAlignment) {
    SetOriginalText(text.Object(), std::move(originalText), translate, adjustAlignment);
}

void TextLocalizer::Apply() {
    if (!Enabled() || !_textComponent) return;
    if (_shouldTranslate && _originalText) _textComponent->SetText(ToDisplayText(_originalText));
    // Starts from the original anchor each time, so switching back to a left-to-right language
    // restores it.
    if (_shouldAdjustAlignment) _textComponent->SetAlignment(ToDisplayAnchor(_originalAlignment));
}

void TextLocalizer::OnEnabled() {
    if (!_textComponent) {
        // The alignment must be read before the first Apply, which may overwrite it.
        _originalAlignment = _textComponent.emplace(Object()).Alignment();
        if (!_originalText && !_key.empty()) _originalText = Localization::Key(_key);
        // Inside the first-activation branch, so enabling the component again does not subscribe
        // twice.
        Localization::CurrentCultureChangedEvent().Subscribe(this, &TextLocalizer::OnCurrentCultureChanged);
    }
    // Runs on every enabling, because a culture change that arrives while disabled is dropped by
    // Apply.
    Apply();
}

void TextLocalizer::OnCurrentCultureChanged(const Culture& /*culture*/) {
    Apply();
}

void IntLocalizer::OnEnabled() {
    // The flag is set before the lookup, so later activations leave alone a text that was set on
    // the localizer meanwhile.
    if (std::exchange(_hasShown, true)) return;
    auto* localizer = Object().Get<TextLocalizer>();
    if (!localizer) throw std::logic_error("'" + Object().Path() + "' has an IntLocalizer but no TextLocalizer.");
    // Works whichever of the two components is enabled first, since SetText keeps the number until
    // the localizer activates.
    localizer->SetText(Localization::Integer(_numberToDisplay));
}

} // namespace Mevo::inline Translation
