/*
 * Produces the string and anchor to put on screen for the current culture. Shaping depends on the
 * culture being Arabic, while mirroring depends on its right-to-left flag.
 */
#include "localization/components/display_text.h"

#include "localization/arabic/arabic_shaper.h"
#include "localization/localization.h"

namespace Mevo::inline Translation {

std::string ToDisplayText(const ILocalizedString& text) {
    if (Localization::IsCurrentCultureArabic()) return ArabicShaper::Fix(text.Translate());
    std::string shown = text.Translate();
    // The isolates around what the player typed matter only to the Arabic shaper, and no font draws them.
    for (const std::string_view isolate : {"\u2068", "\u2069"})
        for (std::size_t at; (at = shown.find(isolate)) != std::string::npos;) shown.erase(at, isolate.size());
    return shown;
}

std::string ToDisplayText(const ILocalizedString& format, std::string_view code) {
    // A single symbol travels through translation and shaping in place of the code, so the shaper
    // never sees the code's digits or brackets.
    const std::string standIn = "\uFFFC";
    std::string shown = ToDisplayText(Localization::Format(format, {Localization::Literal(standIn)}));
    const std::size_t place = shown.find(standIn);
    // If the translation has no place for the argument, the text is shown without the code.
    return place == std::string::npos ? shown : shown.replace(place, standIn.size(), code);
}

bool RunsRightToLeft() {
    const Culture* culture = Localization::CurrentCulture();
    // With no current culture, text counts as left to right.
    return culture && culture->Info().IsRightToLeft();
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
    // Centred anchors are their own mirror image.
    default: return anchor;
    }
}

TextAnchor ToDisplayAnchor(TextAnchor anchor) {
    return RunsRightToLeft() ? HorizontallySwapTextAnchor(anchor) : anchor;
}

} // namespace Mevo::inline Translation
