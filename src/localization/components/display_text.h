// What the current language's script asks of a text on screen.
#pragma once

#include "engine/text/text_layout.h"
#include "localization/localized_string.h"

namespace Mevo::inline Translation {

/// The translation, shaped and reversed when the language is Arabic or Persian.
std::string ToDisplayText(const ILocalizedString& text);

/// For a code that the player may copy: it takes the place of "{0}" with its own digits and brackets in any language.
std::string ToDisplayText(const ILocalizedString& format, std::string_view code);

bool RunsRightToLeft();

/// Swaps left and right within the row.
TextAnchor HorizontallySwapTextAnchor(TextAnchor anchor);

/// The anchor, mirrored when the language runs from right to left.
TextAnchor ToDisplayAnchor(TextAnchor anchor);

} // namespace Mevo::inline Translation
