// Converts between UTF-8 text, code points and UTF-16. Whatever is not valid Unicode becomes U+FFFD.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Mevo::Utf8 {

inline constexpr char32_t Replacement = 0xFFFD;

// Reads the code point at `position`, which must lie inside the text, and moves past it.
char32_t Next(std::string_view text, std::size_t& position);
void Append(std::string& text, char32_t codePoint);

std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view codePoints);

std::u16string ToUtf16(std::string_view text);
std::string FromUtf16(std::u16string_view units);

// The text with its invalid sequences replaced.
std::string Sanitize(std::string_view text);

} // namespace Mevo::Utf8
