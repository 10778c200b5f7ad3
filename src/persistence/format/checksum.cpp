/*
 * Runs zlib's crc32_z, whose length is a size_t, over all the bytes at once.
 */
#include "persistence/format/checksum.h"

#include <zlib.h>

namespace Mevo::SaveFormat {

std::uint32_t Checksum(std::string_view bytes) {
    return static_cast<std::uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

} // namespace Mevo::SaveFormat
