// What the draw list made of one call that added triangles, held for the next frame, which mostly draws the same.
#pragma once

#include "engine/graphics/list/mesh.h"
#include "engine/graphics/list/paint.h"
#include "engine/math/geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Mevo {

/// Each triangle of an item of triangles as an item of its own has it, in their order, without the offset. It stays
/// as it is when the list is drawn anew.
struct MeshItems {
    std::vector<std::uint64_t> hashes;
    std::vector<PixelRect> bounds;
};

/// What decides the call's output, and the output without the offset, which is added on the way out.
struct PlacedMesh {
    /// Of a Mesh; zero for triangles given as they stand, whose vertices and indices are held to be compared.
    std::uint64_t stamp = 0;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    Affine toPixels;
    Color tint;
    Paint paint;
    /// The paint's texture may be another at the same address.
    std::uint64_t textureId = 0;
    std::optional<PixelRect> clip;
    float screenHeight = 0;
    std::vector<ScreenVertex> placed;
    /// Of all the triangles, as their item has them.
    std::uint64_t hash = 0;
    PixelRect bounds;
    int triangles = 0;
    std::shared_ptr<MeshItems> items;
    /// Where the output was written in the list, in which build, and with what offset and first index, when it was
    /// last added: while the next build draws it there, it is still there. Negative when it is to be written.
    std::uint64_t listBuild = 0;
    int listVertex = -1;
    int listIndex = -1;
    int listFirst = 0;
    Vec2 listOffset{};
};

} // namespace Mevo
