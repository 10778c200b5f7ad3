/*
 * Moves text between UTF-8, code points and UTF-16 with ICU's macros. Next and Append handle one
 * code point each and do the replacing of invalid input; the other functions loop over them.
 */
#include "core/text/utf8.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>

namespace Mevo::Utf8 {

char32_t Next(std::string_view text, std::size_t& position) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    UChar32 codePoint = 0;
    // Advances by at least one byte even on an invalid sequence, which is what ends the loops
    // below.
    U8_NEXT_OR_FFFD(bytes, position, text.size(), codePoint);
    return static_cast<char32_t>(codePoint);
}

void Append(std::string& text, char32_t codePoint) {
    // The macro below checks nothing, so values that UTF-8 cannot hold have to be replaced first.
    if (codePoint > 0x10FFFF || U_IS_SURROGATE(codePoint)) codePoint = Replacement;
    std::uint8_t bytes[U8_MAX_LENGTH];
    std::size_t length = 0;
    U8_APPEND_UNSAFE(bytes, length, codePoint);
    text.append(reinterpret_cast<const char*>(bytes), length);
}

std::u32string Decode(std::string_view text) {
    std::u32string codePoints;
    codePoints.reserve(text.size());
    for (std::size_t position = 0; position < text.size();) codePoints += Next(text, position);
    return codePoints;
}

std::string Encode(std::u32string_view codePoints) {
    std::string text;
    text.reserve(codePoints.size());
    for (const char32_t codePoint : codePoints) Append(text, codePoint);
    return text;
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    units.reserve(text.size());
    for (std::size_t position = 0; position < text.size();) {
        const char32_t codePoint = Next(text, position);
        if (U_IS_BMP(codePoint)) {
            units += static_cast<char16_t>(codePoint);
        } else {
            // Code points above U+FFFF need a surrogate pair: U+1F600 becomes D83D DE00.
            units += {U16_LEAD(codePoint), U16_TRAIL(codePoint)};
        }
    }
    return units;
}

std::string FromUtf16(std::u16string_view units) {
    std::string text;
    for (std::size_t position = 0; position < units.size();) {
        UChar32 codePoint = 0;
        // Joins a surrogate pair into one code point but passes a lone surrogate through, which
        // Append then replaces.
        U16_NEXT(units, position, units.size(), codePoint);
        Append(text, static_cast<char32_t>(codePoint));
    }
    return text;
}

std::string Sanitize(std::string_view text) {
    // Pure ASCII is valid as it stands and skips the round trip through code points.
    const bool ascii = std::ranges::all_of(text, [](char byte) { return U8_IS_SINGLE(byte); });
    return ascii ? std::string(text) : Encode(Decode(text));
}

} // namespace Mevo::Utf8
