// A pixel's channels as lanes of a vector, eight or sixteen bits each, and the arithmetic of filtering and blending
// on them.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Mevo::Blitting {

/// A pixel's four channels, or two pixels' eight, with room to multiply: in the order of the bytes of a packed
/// pixel in memory.
using Lanes4 = std::uint16_t __attribute__((ext_vector_type(4)));
using Lanes8 = std::uint16_t __attribute__((ext_vector_type(8)));
using Lanes16 = std::uint16_t __attribute__((ext_vector_type(16)));
using Lanes32 = std::uint16_t __attribute__((ext_vector_type(32)));
using Bytes4 = std::uint8_t __attribute__((ext_vector_type(4)));
using Bytes8 = std::uint8_t __attribute__((ext_vector_type(8)));
using Bytes16 = std::uint8_t __attribute__((ext_vector_type(16)));
using Bytes32 = std::uint8_t __attribute__((ext_vector_type(32)));
using Ints4 = std::int32_t __attribute__((ext_vector_type(4)));
using Ints8 = std::int32_t __attribute__((ext_vector_type(8)));
using Ints16 = std::int32_t __attribute__((ext_vector_type(16)));
constexpr bool LittleEndian = std::endian::native == std::endian::little;
constexpr int AlphaLane = LittleEndian ? 3 : 0;
/// Where red, green, blue and alpha are among the lanes.
constexpr std::array<std::size_t, 4> LaneOf =
    LittleEndian ? std::array<std::size_t, 4>{2, 1, 0, 3} : std::array<std::size_t, 4>{1, 2, 3, 0};

inline Lanes4 Unpack(std::uint32_t pixel) {
    Bytes4 bytes;
    std::memcpy(&bytes, &pixel, sizeof pixel);
    return __builtin_convertvector(bytes, Lanes4);
}

inline std::uint32_t PackLanes(Lanes4 lanes) {
    const Bytes4 bytes = __builtin_convertvector(lanes, Bytes4);
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, &bytes, sizeof pixel);
    return pixel;
}

/// `down` and `across` from 0 to 255: how far the point lies towards the lower and the right texels.
inline Lanes4 Bilinear(std::uint32_t topLeft, std::uint32_t topRight, std::uint32_t bottomLeft,
                       std::uint32_t bottomRight, std::uint16_t across, std::uint16_t down) {
    const Lanes8 top = __builtin_shufflevector(Unpack(topLeft), Unpack(topRight), 0, 1, 2, 3, 4, 5, 6, 7);
    const Lanes8 bottom = __builtin_shufflevector(Unpack(bottomLeft), Unpack(bottomRight), 0, 1, 2, 3, 4, 5, 6, 7);
    const Lanes8 column = (top * static_cast<std::uint16_t>(256 - down) + bottom * down + 128) >> 8;
    const Lanes4 left = __builtin_shufflevector(column, column, 0, 1, 2, 3);
    const Lanes4 right = __builtin_shufflevector(column, column, 4, 5, 6, 7);
    return (left * static_cast<std::uint16_t>(256 - across) + right * across + 128) >> 8;
}

/// Between two texels, `by` from 0 to 255 of the way from the first: what `Bilinear` does each way.
inline Lanes4 Mix(Lanes4 first, Lanes4 second, std::uint16_t by) {
    return (first * static_cast<std::uint16_t>(256 - by) + second * by + 128) >> 8;
}

/// Straight alpha over an opaque frame.
inline std::uint32_t BlendLanes(Lanes4 source, std::uint32_t destination) {
    const std::uint16_t alpha = source[AlphaLane];
    const Lanes4 mixed = source * alpha + Unpack(destination) * static_cast<std::uint16_t>(255 - alpha) + 128;
    return PackLanes((mixed + (mixed >> 8)) >> 8) | 0xFF000000;
}

} // namespace Mevo::Blitting
