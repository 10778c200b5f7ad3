// Prepares Arabic and Persian for a renderer that only sets characters one by one from left to right.
#pragma once

#include <string>
#include <string_view>

namespace Mevo::inline Translation::inline ArabicShaping::ArabicShaper {

/// Gives each letter its joined form and reverses each line, while Latin words, numbers and tags keep their order.
/// Tashkeel are the vowel marks; Hindu numbers are the Arabic-Indic digits, which the digits between a first strong
/// isolate and its pop directional isolate never become: that is what the player typed. The isolates are dropped.
std::string Fix(std::string_view text, bool showTashkeel = false, bool useHinduNumbers = true);

} // namespace Mevo::inline Translation::inline ArabicShaping::ArabicShaper
