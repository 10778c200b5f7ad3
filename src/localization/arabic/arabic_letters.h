// The presentation forms of Arabic letters, and which of them a letter takes among its neighbours.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace Mevo::inline Translation::inline ArabicShaping {

/// The isolated presentation form of a letter; any other character as it is.
char16_t ToIsolatedForm(char16_t character);

/// What stands in for lam and a following alef, both given in their isolated forms. Its joined forms are the ligature.
std::optional<char16_t> LamAlefLigature(char16_t first, char16_t second);

/// The initial, medial or final form of one of a line's isolated forms; nothing when it joins neither side.
std::optional<char16_t> JoinedForm(std::u16string_view letters, std::size_t index);

bool IsTashkeel(char16_t character);
bool IsPunctuation(char16_t character);
bool IsSymbol(char16_t character);
/// Arabic letters have no case, so they do not count.
bool IsCasedLetterOrNumber(char16_t character);

} // namespace Mevo::inline Translation::inline ArabicShaping
