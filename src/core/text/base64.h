// Base64 text with the standard alphabet and padding.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Mevo::Base64 {

std::string Encode(std::span<const std::uint8_t> bytes);

// Skips white space; throws FormatError for any other stray character or wrong padding.
std::vector<std::uint8_t> Decode(std::string_view text);

} // namespace Mevo::Base64
