// Reads the list of the game's languages and picks from it.
#pragma once

#include "localization/cultures/culture.h"

#include <span>

namespace Mevo::inline Translation::CultureList {

inline constexpr const char* CulturesFile = "Localization/Cultures";
inline constexpr const char* FallbackLanguageIdentifier = "English";
inline constexpr const char* FallbackLanguageCulture = "en-US";

/// Never empty: what cannot be read is logged and left out, and with nothing left there is English without texts.
std::vector<Culture> Load();

/// The first culture that matches a preferred entry ("de", "de-AT") in language and country, else the first that
/// matches one in language, else the first of all.
const Culture& BestMatch(std::span<const Culture> cultures, std::span<const std::string> preferredLanguages);

} // namespace Mevo::inline Translation::CultureList
