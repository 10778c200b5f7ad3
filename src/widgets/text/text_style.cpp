/*
 * Parses a style's hex strings and sets the colours on a text and, with two arguments, on its
 * outline; a part that is missing or unreadable is logged and skipped, and the other one is still
 * set.
 */
#include "widgets/text/text_style.h"

#include "engine/log/log.h"
#include "engine/ui/text.h"

#include <charconv>
#include <optional>

namespace Mevo {

namespace {

std::optional<Color> ParseHex(std::string_view hex) {
    std::uint32_t rgb = 0;
    // The parser stops at the first character that is no hex digit, so comparing its end with the
    // string's refuses "#12345g", which would otherwise pass as 0x12345.
    if (hex.size() == 7 && hex[0] == '#' && std::from_chars(hex.begin() + 1, hex.end(), rgb, 16).ptr == hex.end())
        return Color::Hex(rgb);
    Log::Error("Cannot parse HEX: {} to a Color.", hex);
    return std::nullopt;
}

} // namespace

const TextStyle TextStyle::ButtonGreen{"Green Button", "#daf3c8", "#3f8718", {2, -2}};
const TextStyle TextStyle::ButtonRed{"Red Button", "#ffdcd9", "#942323", {2, -2}};
const TextStyle TextStyle::ButtonGray{"Gray Button", "#f0f0f0", "#555555", {2, -2}};
const TextStyle TextStyle::Gold{"Gold Text", "#fcf0b6", "#a16c0f", {2, -2}};
const TextStyle TextStyle::GemsPurple{"Gems Purple Text", "#484034", "#000000"};
const TextStyle TextStyle::CoinsGreen{"Coins Green Text", "#484034", "#000000"};
const TextStyle TextStyle::CurrencyShortageRed{"Currency Shortage Red", "#BD4135", "#000000"};
const TextStyle TextStyle::TimeNotationBlue{"Time Notation Blue", "#7be2ff", "#0f4265", {2, -2}};
const TextStyle TextStyle::WindowTitleWhite{"Window Title White", "#ffffff", "#716b5c", {2, -2}};
const TextStyle TextStyle::PlainTextGray{"Plain Text Gray", "#635e51"};

void TextStyle::ApplyTo(Text* text) const {
    if (!text) return Log::Error("Text component is null.");
    if (const auto color = ParseHex(TextHexColor)) text->SetColor(*color);
}

void TextStyle::ApplyTo(Text* text, Outline* outline) const {
    ApplyTo(text);
    if (!outline) return Log::Error("Outline component is null.");
    // A style without an outline colour ends in the error log here and leaves the outline as it
    // was, so HasOutline tells whether this form suits the style.
    if (const auto color = ParseHex(OutlineHexColor)) {
        outline->SetEffectColor(*color);
        outline->SetEffectDistance(OutlineSize);
    }
}

} // namespace Mevo
