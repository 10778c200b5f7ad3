/*
 * Builds a version 4 UUID from std::random_device: the third group starts with 4, the fourth with
 * 8, 9, a or b.
 */
#include "core/text/guid.h"

#include <fmt/format.h>

#include <random>

namespace Mevo {

std::string NewGuid() {
    std::random_device random;
    return fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:04x}{:08x}", random(), random() & 0xFFFF, random() & 0xFFF,
                       0x8000 | (random() & 0x3FFF), random() & 0xFFFF, random());
}

} // namespace Mevo
