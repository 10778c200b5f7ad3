// Keeps the Text or TextMesh of its object in the current language, also when that changes.
#pragma once

#include "engine/scene/component.h"
#include "engine/text/text_layout.h"
#include "localization/localized_string.h"

#include <optional>

namespace Mevo {

class Text;
class TextMesh;

inline namespace Translation {

class Culture;

/// Add it after the text that it drives.
class TextLocalizer : public Component {
public:
    explicit TextLocalizer(std::string key = {}, bool shouldTranslate = true, bool shouldAdjustAlignment = true);

    void SetText(ILocalizedString text, bool translate = true, bool adjustAlignment = true);

    /// Sets the text of the object's TextLocalizer, adding one when it has none.
    static void SetOriginalText(SceneObject& object, ILocalizedString originalText, bool translate = true,
                                bool adjustAlignment = true);
    static void SetOriginalText(Component& text, ILocalizedString originalText, bool translate = true,
                                bool adjustAlignment = true);

    /// Does nothing while disabled, or before the first activation.
    virtual void Apply();

protected:
    void OnEnabled() override;
    virtual void OnCurrentCultureChanged(const Culture& culture);

private:
    /// Whichever kinds of text an object has, as one.
    class SomeTextComponent {
    public:
        explicit SomeTextComponent(const SceneObject& object);

        void SetText(const std::string& text);
        TextAnchor Alignment() const;
        void SetAlignment(TextAnchor anchor);

    private:
        Handle<Text> _uiText;
        Handle<TextMesh> _meshText;
    };

    std::string _key;
    bool _shouldTranslate;
    bool _shouldAdjustAlignment;
    std::optional<SomeTextComponent> _textComponent;
    ILocalizedString _originalText;
    TextAnchor _originalAlignment = TextAnchor::MiddleCenter;
};

/// Gives the TextLocalizer beside it a fixed number, on its first activation.
class IntLocalizer final : public Component {
public:
    explicit IntLocalizer(int numberToDisplay) : _numberToDisplay(numberToDisplay) {}

private:
    void OnEnabled() override;

    int _numberToDisplay;
    bool _hasShown = false;
};

} // namespace Translation
} // namespace Mevo
