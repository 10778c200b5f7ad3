// Reads and writes numbers for machines: the same text on every device, whatever its language.
#pragma once

#include "core/numbers/decimal.h"
#include "core/text/format_error.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Mevo {

// What a number may hold besides digits, a leading sign and white space around it.
struct NumberGrammar {
    bool trailingSign = false;
    bool groups = false; // commas among the whole digits
    bool fraction = false;
    bool exponent = false;
};

inline constexpr NumberGrammar IntegerGrammar{};
inline constexpr NumberGrammar FloatingGrammar{.fraction = true, .exponent = true};
inline constexpr NumberGrammar GeneralGrammar{.trailingSign = true, .groups = true, .fraction = true};

// T is a signed or unsigned integer of 32 or 64 bits, float, double or Decimal. Float and double also read "NaN",
// "Infinity" and "-Infinity". Throws FormatError for text outside the grammar, and std::overflow_error for a value
// that T cannot hold (which for integers includes any fraction but zero).
template <class T>
T ParseNumber(std::string_view text, NumberGrammar grammar);

template <class T>
std::optional<T> TryParseNumber(std::string_view text, NumberGrammar grammar);

// At most 15 significant digits (7 for a float), with an exponent only where they would not reach the point or the
// value is below 0.0001: "0.1", "1E+15", "1E-05", "NaN", "-Infinity".
std::string ToInvariantString(double value);
std::string ToInvariantString(float value);

} // namespace Mevo
