// The game's one way of reading a single number from balance, save and server text.
#pragma once

#include "core/text/number_text.h"

// All use GeneralGrammar: "1,000", "42-" and "12.00" are integers, "1e3" is no number. See ParseNumber for failures.
namespace Mevo::ParsingUtils {

// "12.50" throws std::overflow_error, not FormatError, because its text is well formed and only
// the value does not fit.
inline std::int32_t ParseInt(std::string_view text) {
    return ParseNumber<std::int32_t>(text, GeneralGrammar);
}

// "-1" and "1-" throw std::overflow_error; "-0" reads as 0.
inline std::uint32_t ParseUInt(std::string_view text) {
    return ParseNumber<std::uint32_t>(text, GeneralGrammar);
}

inline std::int64_t ParseLong(std::string_view text) {
    return ParseNumber<std::int64_t>(text, GeneralGrammar);
}

// A comma never marks the fraction: "1,5" reads as 15, and "1.234,5" throws FormatError.
inline float ParseFloat(std::string_view text) {
    return ParseNumber<float>(text, GeneralGrammar);
}

inline double ParseDouble(std::string_view text) {
    return ParseNumber<double>(text, GeneralGrammar);
}

inline Decimal ParseDecimal(std::string_view text) {
    return ParseNumber<Decimal>(text, GeneralGrammar);
}

// Empty both for "abc" and for "3000000000"; a caller that must tell them apart needs ParseInt and
// its two exceptions.
inline std::optional<std::int32_t> TryParseInt(std::string_view text) {
    return TryParseNumber<std::int32_t>(text, GeneralGrammar);
}

inline std::optional<std::uint32_t> TryParseUInt(std::string_view text) {
    return TryParseNumber<std::uint32_t>(text, GeneralGrammar);
}

inline std::optional<std::int64_t> TryParseLong(std::string_view text) {
    return TryParseNumber<std::int64_t>(text, GeneralGrammar);
}

// A result need not be finite: "NaN" and "Infinity" succeed, while "1e3" gives nothing.
inline std::optional<float> TryParseFloat(std::string_view text) {
    return TryParseNumber<float>(text, GeneralGrammar);
}

inline std::optional<double> TryParseDouble(std::string_view text) {
    return TryParseNumber<double>(text, GeneralGrammar);
}

inline std::optional<Decimal> TryParseDecimal(std::string_view text) {
    return TryParseNumber<Decimal>(text, GeneralGrammar);
}

} // namespace Mevo::ParsingUtils
