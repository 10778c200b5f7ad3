/*
 * Turns text into numbers in two stages and numbers back into text. NumeralReader first checks the
 * text against the grammar and reduces it to decimal digits and a power of ten; a Convert overload
 * chosen by the target type then makes the value. Read joins the stages and keeps malformed text
 * apart from values that do not fit, which ParseNumber reports as two different exceptions and
 * TryParseNumber folds into one empty result.
 */
#include "core/text/number_text.h"

#include "core/text/strings.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace Mevo {
namespace {

constexpr std::string_view WhiteSpace = " \t\n\v\f\r";

// Far beyond the range of every type, and far from overflowing an int.
constexpr int MaxExponent = 100'000'000;

// A number as it was written: `digits` times ten to the `exponent`, without leading zeros.
struct Numeral {
    // "12.50" is held as 1250 with exponent -2. Zero ends up with no digits at all, which every
    // Convert has to accept.
    std::string digits;
    int exponent = 0;
    bool negative = false;
};

// Consumes the text from the front; each Take method removes what it recognises and leaves the
// rest untouched. A reader serves for one Read.
class NumeralReader {
public:
    explicit NumeralReader(std::string_view text) : _rest(text) {}

    std::optional<Numeral> Read(NumberGrammar grammar) {
        Numeral numeral;
        const bool hasLeadingSign = TakeSign(numeral.negative);
        // Commas count only after a first digit, and their spacing is not checked: "1,000",
        // "1,0,00" and "1000," all read as 1000, while ",5" is malformed.
        numeral.digits = TakeDigits();
        while (grammar.groups && !numeral.digits.empty() && Take(',')) numeral.digits += TakeDigits();
        if (grammar.fraction && Take('.')) {
            const std::string_view fraction = TakeDigits();
            numeral.digits += fraction;
            numeral.exponent = -static_cast<int>(fraction.size());
        }
        // Has to come before the leading zeros are erased, since after that "0" would look the
        // same as text without digits.
        if (numeral.digits.empty()) return std::nullopt;
        // The written exponent is added to the one from the fraction: "1.5e3" is 15 with -1 + 3 =
        // 2, so 1500.
        if (grammar.exponent && (Take('e') || Take('E')) && !TakeExponent(numeral.exponent)) return std::nullopt;
        // TakeSign overwrites the flag, so running it after a leading minus would turn "-5" into
        // 5. With two signs, as in "-5-", the second stays unread and the next check fails.
        if (grammar.trailingSign && !hasLeadingSign) TakeSign(numeral.negative);
        if (!_rest.empty()) return std::nullopt;
        numeral.digits.erase(0, numeral.digits.find_first_not_of('0'));
        return numeral;
    }

private:
    bool Take(char expected) {
        if (!_rest.starts_with(expected)) return false;
        _rest.remove_prefix(1);
        return true;
    }

    bool TakeSign(bool& negative) {
        negative = Take('-');
        return negative || Take('+');
    }

    std::string_view TakeDigits() {
        const std::string_view digits = _rest.substr(0, _rest.find_first_not_of("0123456789"));
        _rest.remove_prefix(digits.size());
        return digits;
    }

    bool TakeExponent(int& exponent) {
        bool negative = false;
        TakeSign(negative);
        const std::string_view digits = TakeDigits();
        int value = 0;
        // Capping at every step keeps the product within an int: at most 100,000,000 * 10 + 9.
        for (const char digit : digits) value = std::min(value * 10 + (digit - '0'), MaxExponent);
        exponent += negative ? -value : value;
        return !digits.empty();
    }

    std::string_view _rest;
};

// Takes its own copy because it edits the digits.
template <std::integral T>
std::optional<T> Convert(Numeral numeral) {
    std::string& digits = numeral.digits;
    if (digits.empty()) return T{};
    // Zeros of the fraction are cancelled against the exponent: 1200 with -2 becomes 12 with 0,
    // but 1250 with -2 stops at 125 with -1 and does not fit.
    for (; numeral.exponent < 0 && digits.ends_with('0'); ++numeral.exponent) digits.pop_back();
    // The first digit is not zero, so a larger exponent cannot fit any of these types. The check
    // also bounds the zeros appended next.
    if (numeral.exponent < 0 || numeral.exponent > std::numeric_limits<T>::digits10) return std::nullopt;
    digits.append(static_cast<std::size_t>(numeral.exponent), '0');
    if (numeral.negative) digits.insert(0, 1, '-');
    T value{};
    // For an unsigned type from_chars rejects the minus, so "-5" counts as a value that does not
    // fit; "-0" has already returned as zero.
    if (std::from_chars(digits.data(), digits.data() + digits.size(), value).ec != std::errc{}) return std::nullopt;
    return value;
}

template <std::floating_point T>
std::optional<T> Convert(const Numeral& numeral) {
    // The extra 0 in front keeps the text readable when there are no digits: zero becomes "0e0".
    const std::string text = fmt::format("0{}e{}", numeral.digits, numeral.exponent);
    T value{};
    const bool outOfRange = std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc{};
    // A value too close to zero is out of range too, but simply reads as zero.
    if (outOfRange && std::ssize(numeral.digits) + numeral.exponent > 0) return std::nullopt;
    // Negative zero comes back as plain zero.
    return numeral.negative && value != 0 ? -value : value;
}

template <std::same_as<Decimal> T>
std::optional<T> Convert(const Numeral& numeral) {
    return Decimal::FromDigits(numeral.digits, numeral.exponent, numeral.negative);
}

template <class T>
struct Reading {
    std::optional<T> value;
    bool wellFormed = true;
};

template <class T>
Reading<T> Read(std::string_view text, NumberGrammar grammar) {
    text = Strings::Trim(text, WhiteSpace);
    if constexpr (std::floating_point<T>) {
        // These names must match exactly, including case, and apply whatever the grammar allows.
        // "+Infinity" is malformed.
        if (text == "NaN") return {std::numeric_limits<T>::quiet_NaN()};
        if (text == "Infinity") return {std::numeric_limits<T>::infinity()};
        if (text == "-Infinity") return {-std::numeric_limits<T>::infinity()};
    }
    auto numeral = NumeralReader(text).Read(grammar);
    if (!numeral) return {std::nullopt, false};
    return {Convert<T>(std::move(*numeral))};
}

// Writes the special values under the names that Read accepts, where fmt would give "NAN" and
// "INF". The test for zero also drops the sign of -0.
std::string GeneralForm(double value, int significantDigits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";
    return fmt::format("{:.{}G}", value, significantDigits);
}

} // namespace

template <class T>
T ParseNumber(std::string_view text, NumberGrammar grammar) {
    const auto [value, wellFormed] = Read<T>(text, grammar);
    if (!wellFormed) throw FormatError(fmt::format("'{}' is not a number.", text));
    if (!value) throw std::overflow_error(fmt::format("'{}' does not fit its number type.", text));
    return *value;
}

template <class T>
std::optional<T> TryParseNumber(std::string_view text, NumberGrammar grammar) {
    return Read<T>(text, grammar).value;
}

// The template bodies exist only in this source, so a type without a pair of lines here compiles
// for callers but does not link.
template std::int32_t ParseNumber(std::string_view, NumberGrammar);
template std::optional<std::int32_t> TryParseNumber(std::string_view, NumberGrammar);
template std::uint32_t ParseNumber(std::string_view, NumberGrammar);
template std::optional<std::uint32_t> TryParseNumber(std::string_view, NumberGrammar);
template std::int64_t ParseNumber(std::string_view, NumberGrammar);
template std::optional<std::int64_t> TryParseNumber(std::string_view, NumberGrammar);
template std::uint64_t ParseNumber(std::string_view, NumberGrammar);
template std::optional<std::uint64_t> TryParseNumber(std::string_view, NumberGrammar);
template float ParseNumber(std::string_view, NumberGrammar);
template std::optional<float> TryParseNumber(std::string_view, NumberGrammar);
template double ParseNumber(std::string_view, NumberGrammar);
template std::optional<double> TryParseNumber(std::string_view, NumberGrammar);
template Decimal ParseNumber(std::string_view, NumberGrammar);
template std::optional<Decimal> TryParseNumber(std::string_view, NumberGrammar);

std::string ToInvariantString(double value) {
    return GeneralForm(value, 15);
}

// The float is widened to double, which exposes digits it never held: 0.1f is about 0.10000000149.
// Rounding to 7 digits gives "0.1" again.
std::string ToInvariantString(float value) {
    return GeneralForm(value, 7);
}

} // namespace Mevo
