/*
 * Escapes text byte by byte and reads it back. Escape turns a blank into "%20" and "+" into "%2B",
 * so Unescape restores whatever Escape wrote although it reads "+" as a blank.
 */
#include "core/text/url.h"

#include <fmt/format.h>

#include <charconv>

namespace Mevo::Url {
namespace {

constexpr std::string_view Unreserved = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";

} // namespace

std::string Escape(std::string_view text) {
    std::string escaped;
    for (const char byte : text) {
        if (Unreserved.find(byte) != std::string_view::npos) {
            escaped += byte;
        } else {
            // Without the cast a signed char above 0x7F would format as a negative number; "é" has
            // to give "%C3%A9".
            escaped += fmt::format("%{:02X}", static_cast<unsigned char>(byte));
        }
    }
    return escaped;
}

std::string Unescape(std::string_view text) {
    std::string plain;
    while (!text.empty()) {
        unsigned char byte = 0;
        // Both characters must be hex digits: "%4G" stops from_chars early, and the "%" is copied
        // alone.
        const bool escape = text.size() >= 3 && text.front() == '%' &&
                            std::from_chars(text.data() + 1, text.data() + 3, byte, 16).ptr == text.data() + 3;
        if (escape) {
            plain += static_cast<char>(byte);
        } else {
            plain += text.front() == '+' ? ' ' : text.front();
        }
        text.remove_prefix(escape ? 3 : 1);
    }
    return plain;
}

} // namespace Mevo::Url
