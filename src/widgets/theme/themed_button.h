// A button of the theme, whose face sinks while it is pressed.
#pragma once

#include "engine/ui/button.h"
#include "widgets/theme/palette.h"

#include <string>

namespace Mevo {

class Image;
class LocalizedText;
struct Sprite;

class ThemedButton final : public Button {
public:
    /// `family` is the name of its sprites without their hue; empty for a button that comes in one colour.
    ThemedButton(Image& background, std::string family);

    Image& Background() const { return _background; }
    /// These throw `std::logic_error` for a button without the part.
    LocalizedText& Label() const;
    Image& Icon() const;

    void SetLabelPart(LocalizedText& label) { _label = &label; }
    void SetIconPart(Image& icon) { _icon = &icon; }
    void SetHue(const Theme::Hue& hue);

private:
    void OnPressedChanged() override;

    Image& _background;
    std::string _family;
    LocalizedText* _label = nullptr;
    Image* _icon = nullptr;
    const Sprite* _restingSprite = nullptr;
    const Sprite* _pressedSprite = nullptr;
};

} // namespace Mevo
