#include "localization/components/display_text.h"

#include "localization/arabic/arabic_shaper.h"
#include "localization/localization.h"

namespace Mevo::inline Translation {

std::string ToDisplayText(const ILocalizedString& text) {
    return Localization::IsCurrentCultureArabic() ? ArabicShaper::Fix(text.Translate()) : text.Translate();
}

TextAnchor HorizontallySwapTextAnchor(TextAnchor anchor) {
    using enum TextAnchor;
    switch (anchor) {
    case UpperLeft: return UpperRight;
    case UpperRight: return UpperLeft;
    case MiddleLeft: return MiddleRight;
    case MiddleRight: return MiddleLeft;
    case LowerLeft: return LowerRight;
    case LowerRight: return LowerLeft;
    default: return anchor;
    }
}

TextAnchor ToDisplayAnchor(TextAnchor anchor) {
    const Culture* culture = Localization::CurrentCulture();
    return culture && culture->Info().IsRightToLeft() ? HorizontallySwapTextAnchor(anchor) : anchor;
}

} // namespace Mevo::inline Translation
