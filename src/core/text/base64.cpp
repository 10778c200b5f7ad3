/*
 * Converts bytes to Base64 text and back through a 32-bit buffer. Both directions shift new bits
 * in from the right and take finished groups off the left, so the bits pushed out at the top have
 * already been used.
 */
#include "core/text/base64.h"

#include "core/text/format_error.h"

namespace Mevo::Base64 {
namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view WhiteSpace = " \t\r\n";
constexpr char Padding = '=';

[[noreturn]] void ThrowMalformed() {
    throw FormatError("The text is not valid Base64.");
}

} // namespace

std::string Encode(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (const std::uint8_t byte : bytes) {
        bits = bits << 8 | byte;
        for (bitCount += 8; bitCount >= 6; bitCount -= 6) text += Alphabet[bits >> (bitCount - 6) & 63];
    }
    // An input that is no multiple of three bytes leaves 2 or 4 bits, filled up with zeros: 0x4D
    // gives "T" from its top six bits, then 01 becomes 010000, "Q", and the padding completes
    // "TQ==".
    if (bitCount > 0) text += Alphabet[bits << (6 - bitCount) & 63];
    while (text.size() % 4 != 0) text += Padding;
    return text;
}

std::vector<std::uint8_t> Decode(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t bits = 0;
    int bitCount = 0;
    std::size_t symbolCount = 0;
    std::size_t paddingCount = 0;
    for (const char symbol : text) {
        if (WhiteSpace.find(symbol) != std::string_view::npos) continue;
        ++symbolCount;
        if (symbol == Padding) {
            ++paddingCount;
            continue;
        }
        const auto value = Alphabet.find(symbol);
        // A symbol after "=" is refused here, so padding can only end the text.
        if (value == std::string_view::npos || paddingCount > 0) ThrowMalformed();
        bits = bits << 6 | static_cast<std::uint32_t>(value);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            bytes.push_back(static_cast<std::uint8_t>(bits >> bitCount));
        }
    }
    // Padding counts as symbols: "TQ==" passes and "TQ" fails. Empty text passes and gives no
    // bytes.
    if (symbolCount % 4 != 0 || paddingCount > 2) ThrowMalformed();
    return bytes;
}

} // namespace Mevo::Base64
