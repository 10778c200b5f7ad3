/*
 * Trims, splits, compares and formats text held as UTF-8 bytes. Trimming of Unicode white space
 * steps by whole code points through Utf8::Next, while splitting, replacing and case changes work
 * on single bytes; that cannot cut a character as long as the separators are ASCII. Format walks
 * the braces and leaves the content of each pair to FormatItem, which reads its numbers with
 * TryParseNumber.
 */
#include "core/text/strings.h"

#include "core/text/format_error.h"
#include "core/text/number_text.h"
#include "core/text/utf8.h"

#include <fmt/format.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>

namespace Mevo::Strings {
namespace {

constexpr auto NotFound = std::string_view::npos;
// Both limits are exclusive, so a format can ask for at most 999,999 columns either way.
constexpr int MaxPadding = 1'000'000;

// Moves `position` past the code point even when it is not white space; the trimming functions use
// the new position only after a true result or to check where the code point ended.
bool TakeWhiteSpace(std::string_view text, std::size_t& position) {
    return u_isUWhiteSpace(static_cast<UChar32>(Utf8::Next(text, position)));
}

// Bytes of multi-byte characters lie outside A to Z and pass unchanged, so the length of a text
// never changes.
char LowerCase(char letter) {
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

char UpperCase(char letter) {
    return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
}

// `item` is what stands between a pair of braces. Nothing when it is malformed or names no argument.
std::optional<std::string> FormatItem(std::string_view item, std::span<const std::string> arguments) {
    // The number parser would take a sign or white space, so the first character is checked to be
    // a digit. This also refuses an empty "{}".
    if (item.find_first_of("0123456789") != 0 || item.find('{') != NotFound) return std::nullopt;
    item = item.substr(0, item.find(':'));
    const auto comma = item.find(',');
    const auto index = TryParseNumber<std::uint32_t>(item.substr(0, comma), IntegerGrammar);
    const auto width = comma == NotFound ? 0 : TryParseNumber<int>(item.substr(comma + 1), IntegerGrammar);
    if (!index || *index >= arguments.size() || !width || *width <= -MaxPadding || *width >= MaxPadding) {
        return std::nullopt;
    }
    const std::string& argument = arguments[*index];
    if (*width == 0) return argument;
    // Width is counted in UTF-16 units, so a character beyond U+FFFF takes two columns. An
    // argument longer than its width is kept whole.
    const auto missing = std::abs(*width) - std::ssize(Utf8::ToUtf16(argument));
    const std::string padding(static_cast<std::size_t>(std::max<std::ptrdiff_t>(missing, 0)), ' ');
    // With "ab", a width of 5 puts three blanks in front and -5 puts them behind.
    return *width > 0 ? padding + argument : argument + padding;
}

} // namespace

std::string_view Trim(std::string_view text) {
    return TrimEnd(TrimStart(text));
}

std::string_view TrimStart(std::string_view text) {
    // `length` returns to 0 each round because it is an offset into the view that has just been
    // shortened.
    for (std::size_t length = 0; !text.empty() && TakeWhiteSpace(text, length); length = 0) text.remove_prefix(length);
    return text;
}

std::string_view TrimEnd(std::string_view text) {
    while (!text.empty()) {
        std::size_t start = text.size() - 1;
        while (start > 0 && U8_IS_TRAIL(text[start])) --start;
        std::size_t end = start;
        // The code point has to reach the end of the text. After a blank followed by a stray
        // continuation byte, the step back lands on the blank, and without this test the stray
        // byte would be cut off with it.
        if (!TakeWhiteSpace(text, end) || end != text.size()) break;
        text = text.substr(0, start);
    }
    return text;
}

bool IsBlank(std::string_view text) {
    return TrimStart(text).empty();
}

std::string_view Trim(std::string_view text, std::string_view characters) {
    // When every character is to be removed the search gives npos, which the size caps; the next
    // line then adds 1 to npos and gets length 0.
    text.remove_prefix(std::min(text.find_first_not_of(characters), text.size()));
    return text.substr(0, text.find_last_not_of(characters) + 1);
}

std::vector<std::string_view> Split(std::string_view text, char separator, Empty empty) {
    return SplitAny(text, {&separator, 1}, empty);
}

// With Empty::Keep there is one piece more than there are separators: "a,,b" gives "a", "" and
// "b", and empty text gives one empty piece. Empty::Drop leaves out the empty ones.
std::vector<std::string_view> SplitAny(std::string_view text, std::string_view separators, Empty empty) {
    std::vector<std::string_view> pieces;
    for (;;) {
        const auto end = text.find_first_of(separators);
        const std::string_view piece = text.substr(0, end);
        if (!piece.empty() || empty == Empty::Keep) pieces.push_back(piece);
        if (end == NotFound) return pieces;
        text.remove_prefix(end + 1);
    }
}

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = std::ranges::find_if(text, [](char letter) { return letter == '\r' || letter == '\n'; });
        text.remove_prefix(lines.emplace_back(text.begin(), end).size());
        // Testing "\r" before "\n" takes "\r\n" as one line end, whereas "\n\r" counts as two.
        if (text.starts_with('\r')) text.remove_prefix(1);
        if (text.starts_with('\n')) text.remove_prefix(1);
    }
    return lines;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would be found at 0 forever, so it leaves the text unchanged. Replacements
    // are not searched again: "aa" to "a" turns "aaa" into "aa".
    for (auto found = text.find(from); !from.empty() && found != NotFound; found = text.find(from)) {
        result.append(text.substr(0, found)).append(to);
        text.remove_prefix(found + from.size());
    }
    result += text;
    return result;
}

std::string ToLower(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), LowerCase);
    return result;
}

std::string ToUpper(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), UpperCase);
    return result;
}

bool EqualsIgnoreCase(std::string_view left, std::string_view right) {
    return std::ranges::equal(left, right, {}, LowerCase, LowerCase);
}

std::optional<bool> TryParseBool(std::string_view text) {
    text = Trim(text);
    if (EqualsIgnoreCase(text, "true")) return true;
    if (EqualsIgnoreCase(text, "false")) return false;
    return std::nullopt;
}

// Inserted arguments are not scanned, so braces inside them stay as they are.
std::string Format(std::string_view format, std::span<const std::string> arguments) {
    std::string result;
    std::string_view rest = format;
    for (auto brace = rest.find_first_of("{}"); brace != NotFound; brace = rest.find_first_of("{}")) {
        result += rest.substr(0, brace);
        rest.remove_prefix(brace);
        // Doubled braces are tested first, so "{{0}}" yields "{0}" and not an argument.
        if (rest.starts_with("{{") || rest.starts_with("}}")) {
            result += rest.front();
            rest.remove_prefix(2);
            continue;
        }
        const auto close = rest.find('}');
        // A position of 0 means that the brace found is a lone "}".
        const bool paired = close != 0 && close != NotFound;
        const auto item = paired ? FormatItem(rest.substr(1, close - 1), arguments) : std::nullopt;
        if (!item) throw FormatError(fmt::format("'{}' is no format for {} arguments.", format, arguments.size()));
        result += *item;
        rest.remove_prefix(close + 1);
    }
    result += rest;
    return result;
}

} // namespace Mevo::Strings
