#include "persistence/format/checksum.h"

#include <array>

namespace Mevo::SaveFormat {
namespace {

constexpr std::uint32_t Polynomial = 0xEDB88320; // reflected
constexpr int Slices = 8;

using Tables = std::array<std::array<std::uint32_t, 256>, Slices>;

// Table k advances the remainder by k further zero bytes, so that eight bytes are taken in one step.
constexpr Tables MakeTables() {
    Tables tables{};
    for (std::uint32_t byte = 0; byte < 256; ++byte) {
        std::uint32_t remainder = byte;
        for (int bit = 0; bit < 8; ++bit) remainder = remainder >> 1 ^ (remainder & 1 ? Polynomial : 0);
        tables[0][byte] = remainder;
    }
    for (std::uint32_t byte = 0; byte < 256; ++byte) {
        for (int slice = 1; slice < Slices; ++slice) {
            const std::uint32_t previous = tables[slice - 1][byte];
            tables[slice][byte] = previous >> 8 ^ tables[0][previous & 0xFF];
        }
    }
    return tables;
}

constexpr Tables Table = MakeTables();

std::uint32_t LittleEndianWord(const unsigned char* bytes) {
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}

} // namespace

std::uint32_t Checksum(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFF;
    const auto* next = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t left = bytes.size();
    for (; left >= Slices; left -= Slices, next += Slices) {
        const std::uint32_t low = LittleEndianWord(next) ^ crc;
        const std::uint32_t high = LittleEndianWord(next + 4);
        crc = Table[7][low & 0xFF] ^ Table[6][low >> 8 & 0xFF] ^ Table[5][low >> 16 & 0xFF] ^ Table[4][low >> 24] ^
              Table[3][high & 0xFF] ^ Table[2][high >> 8 & 0xFF] ^ Table[1][high >> 16 & 0xFF] ^ Table[0][high >> 24];
    }
    for (; left > 0; --left, ++next) crc = crc >> 8 ^ Table[0][(crc ^ *next) & 0xFF];
    return ~crc;
}

} // namespace Mevo::SaveFormat
