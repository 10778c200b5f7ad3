// The game's one way of reading a single number from balance, save and server text.
#pragma once

#include "core/text/number_text.h"

// All use GeneralGrammar: "1,000", "42-" and "12.00" are integers, "1e3" is no number. See ParseNumber for failures.
namespace Mevo::ParsingUtils {

std::int32_t ParseInt(std::string_view text);
std::uint32_t ParseUInt(std::string_view text);
std::int64_t ParseLong(std::string_view text);
float ParseFloat(std::string_view text);
double ParseDouble(std::string_view text);
Decimal ParseDecimal(std::string_view text);

std::optional<std::int32_t> TryParseInt(std::string_view text);
std::optional<std::uint32_t> TryParseUInt(std::string_view text);
std::optional<std::int64_t> TryParseLong(std::string_view text);
std::optional<float> TryParseFloat(std::string_view text);
std::optional<double> TryParseDouble(std::string_view text);
std::optional<Decimal> TryParseDecimal(std::string_view text);

} // namespace Mevo::ParsingUtils
