/*
 * Draws a button that swaps its background sprite and lowers its content while it is held. A press
 * looks up the pressed sprite and release works from the same pair, so press and release have to
 * alternate for the padding to come back to its start.
 */
#include "widgets/theme/themed_button.h"

#include "engine/graphics/pictures/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "localization/components/localized_text.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Mevo {

namespace {

/// How much lower the face of a pressed sprite is drawn.
constexpr float SinkDepth = 4;

} // namespace

ThemedButton::ThemedButton(Image& background, std::string family)
    : _background(background), _family(std::move(family)) {}

LocalizedText& ThemedButton::Label() const {
    if (!_label) throw std::logic_error(fmt::format("The button '{}' has no label", Object().Name()));
    return *_label;
}

Image& ThemedButton::Icon() const {
    if (!_icon) throw std::logic_error(fmt::format("The button '{}' has no icon", Object().Name()));
    return *_icon;
}

void ThemedButton::SetHue(const Theme::Hue& hue) {
    _background.SetSprite(&Sprites::Get(fmt::format("{}_{}", _family, hue.name)));
    if (_label) _label->Object().Get<Outline>()->SetEffectColor(hue.edge);
}

void ThemedButton::OnPressedChanged() {
    if (IsPressed()) {
        _restingSprite = _background.Sprite();
        // Looked up at each press, so a hue set since the last one gets its own pressed face.
        _pressedSprite = _restingSprite ? Sprites::Find(_restingSprite->name + "_pressed") : nullptr;
    }
    // Without a pressed sprite the content stays put too, on press and on release alike.
    if (!_pressedSprite) return;

    // The screen may have given the button another sprite in the meantime.
    if (IsPressed())
        _background.SetSprite(_pressedSprite);
    else if (_background.Sprite() == _pressedSprite)
        _background.SetSprite(_restingSprite);

    if (auto* const content = Object().Get<LayoutGroup>()) {
        const Insets padding = content->Padding();
        const float sink = IsPressed() ? SinkDepth : -SinkDepth;
        // What the top gains the bottom loses: 10 and 12 become 14 and 8, then 10 and 12 again.
        content->SetPadding({padding.left, padding.top + sink, padding.right, padding.bottom - sink});
    }
}

} // namespace Mevo
