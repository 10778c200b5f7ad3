// A lenient reader and a writer of JSON text.
#pragma once

#include "core/json/json_value.h"

#include <string>
#include <string_view>

namespace Mevo::Json {

// Arrays and objects nested deeper than this are malformed.
inline constexpr int MaxDepth = 512;

// Reads the first value of the text and ignores the rest; commas are optional and may repeat. Malformed text gives
// null, except that a lone bad number gives 0 and a lone string with a bad "\u" escape gives "".
Value Decode(std::string_view json, bool& success);
Value Decode(std::string_view json);

// Writes pure ASCII.
std::string Encode(const Value& value);

// The name under which the packages know the codec.
namespace JsonTool = Mevo::Json;

} // namespace Mevo::Json
