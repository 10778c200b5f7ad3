// The CRC-32 that seals a save file: it catches every change that lies within 32 bits in a row, one changed byte with
// certainty, and nearly every other.
#pragma once

#include <cstdint>
#include <string_view>

namespace Mevo::SaveFormat {

std::uint32_t Checksum(std::string_view bytes);

} // namespace Mevo::SaveFormat
