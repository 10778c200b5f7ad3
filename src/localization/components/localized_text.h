// Shows one localized string in the Text of its object.
#pragma once

#include "engine/scene/component.h"
#include "engine/text/text_layout.h"
#include "localization/localized_string.h"

namespace Mevo {

class Text;

/// Translates only when it is given a text, as popups do each time they open; TextLocalizer follows the language.
class LocalizedText final : public Component {
public:
    /// The key is shown from the first frame, unless a text was set before then.
    explicit LocalizedText(std::string staticKey = {}, bool adjustAlignment = true);

    const ILocalizedString& LocalizedString() const { return _value; }
    void SetLocalizedString(ILocalizedString value);

    /// Throws std::logic_error when the object has no Text.
    Text& TextField();

    void Apply();

private:
    void OnStart() override;

    std::string _staticKey;
    bool _adjustAlignment;
    Handle<Text> _text;
    ILocalizedString _value;
    TextAnchor _originalAlignment = TextAnchor::MiddleCenter;
};

} // namespace Mevo
