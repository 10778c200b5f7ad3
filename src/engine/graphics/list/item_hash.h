// How the draw list tells its items apart: a hash of what decides their pixels, and the pixels they may touch.
#pragma once

#include "engine/graphics/list/paint.h"
#include "engine/graphics/pictures/texture.h"

#include <bit>
#include <cstdint>
#include <optional>

namespace Mevo::ItemHash {

inline void Mix(std::uint64_t& hash, std::uint64_t word) {
    hash = (hash ^ word) * 0x9E3779B97F4A7C15ULL;
    hash ^= hash >> 29;
}

inline void Mix(std::uint64_t& hash, Vec2 pair) {
    Mix(hash, std::uint64_t{std::bit_cast<std::uint32_t>(pair.x)} << 32 | std::bit_cast<std::uint32_t>(pair.y));
}

/// Of a vertex placed on the screen, before the offset.
inline std::uint64_t OfVertex(Vec2 screen, Vec2 uv, Pixel color) {
    std::uint64_t hash = 0;
    Mix(hash, screen);
    Mix(hash, uv);
    Mix(hash, std::bit_cast<std::uint32_t>(color));
    return hash;
}

/// The paint's texture may be another at the same address.
inline std::uint64_t TextureId(const Paint& paint) {
    return paint.texture != nullptr ? paint.texture->Id() : 0;
}

/// What an item's hash starts with: its paint, and its clip without the offset.
inline std::uint64_t Seed(const Paint& paint, const std::optional<PixelRect>& clip) {
    std::uint64_t hash = 0;
    Mix(hash, TextureId(paint));
    Mix(hash, std::uint64_t{paint.grey} | std::uint64_t{paint.opaque} << 1 | std::uint64_t{paint.halfSize} << 2);
    if (clip) {
        Mix(hash, static_cast<std::uint32_t>(clip->x));
        Mix(hash, static_cast<std::uint32_t>(clip->y));
        Mix(hash,
            std::uint64_t{static_cast<std::uint32_t>(clip->width)} << 32 | static_cast<std::uint32_t>(clip->height));
    }
    return hash;
}

/// The pixels from `low` to `high` may touch, within the clip.
inline PixelRect BoundsOf(Vec2 low, Vec2 high, const std::optional<PixelRect>& clip) {
    const Vec2i from(glm::floor(low));
    const Vec2i to(glm::ceil(high));
    PixelRect bounds{from.x, from.y, to.x - from.x, to.y - from.y};
    return clip ? bounds.Intersection(*clip) : bounds;
}

} // namespace Mevo::ItemHash
