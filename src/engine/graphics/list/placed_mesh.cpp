// Placing triangles in a draw list, and keeping what was placed for the next frame, which mostly draws the same.
#include "engine/graphics/list/draw_list.h"

#include "engine/graphics/list/item_hash.h"
#include "engine/math/same_bits.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace Mevo {

void DrawList::AddTriangles(const Paint& paint, std::span<const Vertex> vertices, std::span<const int> indices,
                            const Affine& toWorld, Color tint) {
    tint.a *= _opacity;
    if (tint.a <= 0 || indices.empty()) {
        return;
    }
    const Affine toPixels = _view * toWorld;
    PlacedMesh& last = NextPlacedMesh();
    // Bit for bit: a different zero or a not-a-number is not the same input. These hold floats and no padding.
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
    const bool same = _handsOn && reuse.meshes && last.stamp == 0 && SameView(last, paint, toPixels, tint) &&
                      last.vertices.size() == vertices.size() && last.indices.size() == indices.size() &&
                      std::memcmp(last.vertices.data(), vertices.data(), vertices.size_bytes()) == 0 &&
                      std::memcmp(last.indices.data(), indices.data(), indices.size_bytes()) == 0;
    if (!same) {
        Place(last, paint, vertices, indices, toPixels, tint);
        last.stamp = 0;
        last.vertices.assign(vertices.begin(), vertices.end());
        last.indices.assign(indices.begin(), indices.end());
    }
    AddPlaced(last, indices);
}

void DrawList::AddTriangles(const Paint& paint, const Mesh& mesh, const Affine& toWorld, Color tint) {
    tint.a *= _opacity;
    if (tint.a <= 0 || mesh.Indices().empty()) {
        return;
    }
    const Affine toPixels = _view * toWorld;
    PlacedMesh& last = NextPlacedMesh(mesh.Stamp());
    if (!_handsOn || !reuse.meshes || last.stamp != mesh.Stamp() || !SameView(last, paint, toPixels, tint)) {
        Place(last, paint, mesh.Vertices(), mesh.Indices(), toPixels, tint);
        last.stamp = mesh.Stamp();
        last.vertices.clear();
        last.indices.clear();
    }
    AddPlaced(last, mesh.Indices());
}

PlacedMesh& DrawList::NextPlacedMesh(std::uint64_t stamp) {
    const std::size_t at = _trianglesAdded++;
    if (at == _triangles.size()) {
        return _triangles.emplace_back();
    }
    const std::uint64_t there = _triangles[at].stamp;
    // A frame drawn again to check it works everything out where it stands.
    if (there == stamp || !_handsOn || !reuse.meshes) {
        return _triangles[at];
    }
    // A pan that brings a tile of the ground into sight puts it before the others, which then stand a place on.
    if (const std::size_t found = stamp != 0 ? FindPlaced(stamp) : SIZE_MAX; found != SIZE_MAX) {
        std::swap(_triangles[at], _triangles[found]);
        MovePlaced(there, at, found);
        MovePlaced(stamp, found, at);
    } else if (there != 0) {
        // Kept for a call further on, which may still want it.
        _triangles.emplace_back();
        std::swap(_triangles[at], _triangles.back());
        MovePlaced(there, at, _triangles.size() - 1);
    }
    return _triangles[at];
}

std::size_t DrawList::FindPlaced(std::uint64_t stamp) {
    if (!_placedByStampKnown) {
        _placedByStampKnown = true;
        _placedByStamp.clear();
        for (std::size_t at = _trianglesAdded - 1; at < _triangles.size(); ++at) {
            if (_triangles[at].stamp != 0) {
                _placedByStamp.emplace_back(_triangles[at].stamp, at);
            }
        }
        std::ranges::sort(_placedByStamp);
    }
    // A mesh drawn twice stands twice.
    for (auto it = std::ranges::lower_bound(_placedByStamp, std::pair(stamp, std::size_t{0}));
         it != _placedByStamp.end() && it->first == stamp; ++it) {
        if (it->second >= _trianglesAdded && it->second < _triangles.size() && _triangles[it->second].stamp == stamp) {
            return it->second;
        }
    }
    return SIZE_MAX;
}

void DrawList::MovePlaced(std::uint64_t stamp, std::size_t from, std::size_t to) {
    if (stamp == 0 || !_placedByStampKnown) {
        return;
    }
    for (auto it = std::ranges::lower_bound(_placedByStamp, std::pair(stamp, std::size_t{0}));
         it != _placedByStamp.end() && it->first == stamp; ++it) {
        if (it->second == from) {
            it->second = to;
            return;
        }
    }
}

bool DrawList::SameView(const PlacedMesh& last, const Paint& paint, const Affine& toPixels, Color tint) const {
    // Bit for bit, as the vertices are.
    return last.paint == paint && last.textureId == ItemHash::TextureId(paint) && SameBits(last.toPixels, toPixels) &&
           SameBits(last.tint, tint) && last.clip == ClipWithoutOffset() && SameBits(last.screenHeight, _screenSize.y);
}

void DrawList::Place(PlacedMesh& into, const Paint& paint, std::span<const Vertex> vertices,
                     std::span<const int> indices, const Affine& toPixels, Color tint) {
    into.toPixels = toPixels;
    into.tint = tint;
    into.paint = paint;
    into.textureId = ItemHash::TextureId(paint);
    into.clip = ClipWithoutOffset();
    into.screenHeight = _screenSize.y;
    into.placed.clear();
    into.listVertex = -1;
    // The last frame's may still be compared with.
    if (!into.items || into.items.use_count() > 1) {
        into.items = std::make_shared<MeshItems>();
    }
    MeshItems& items = *into.items;
    items.hashes.clear();
    items.bounds.clear();
    _vertexHashes.clear();
    for (const Vertex& vertex : vertices) {
        const Vec2 screen = ToScreen(toPixels.Apply(vertex.position));
        const Pixel color = ToPixel(vertex.color * tint);
        _vertexHashes.push_back(ItemHash::OfVertex(screen, vertex.uv, color));
        into.placed.push_back({screen, color, vertex.uv});
    }
    // Each triangle on its own, so that what stays of a mesh that is cut to the screen, or that changes in part, is
    // still known.
    Paint batchPaint = paint;
    batchPaint.opaque = paint.opaque && tint.a >= 1;
    const std::uint64_t seed = ItemSeed(batchPaint);
    into.triangles = static_cast<int>(indices.size() / 3);
    into.hash = seed;
    ItemHash::Mix(into.hash, static_cast<std::uint64_t>(into.triangles));
    std::optional<PixelRect> whole;
    for (std::size_t corner = 0; corner + 2 < indices.size(); corner += 3) {
        std::uint64_t hash = seed;
        Vec2 low(std::numeric_limits<float>::max());
        Vec2 high(std::numeric_limits<float>::lowest());
        for (std::size_t each = corner; each < corner + 3; ++each) {
            const auto index = static_cast<std::size_t>(indices[each]);
            ItemHash::Mix(hash, _vertexHashes[index]);
            low = glm::min(low, into.placed[index].position);
            high = glm::max(high, into.placed[index].position);
        }
        items.hashes.push_back(hash);
        ItemHash::Mix(into.hash, hash);
        // Moved by whole pixels, they are still whole; as the clip is.
        const PixelRect bounds = ItemHash::BoundsOf(low, high, into.clip);
        items.bounds.push_back(bounds);
        if (!bounds.IsEmpty()) {
            whole = whole ? whole->Union(bounds) : bounds;
        }
    }
    into.bounds = whole.value_or(PixelRect{});
}

void DrawList::AddPlaced(PlacedMesh& placed, std::span<const int> indices) {
    const int first =
        Extend(placed.paint, placed.tint.a, static_cast<int>(placed.placed.size()), static_cast<int>(indices.size()));
    const auto firstVertex = static_cast<int>(_vertices.size());
    const auto firstIndex = static_cast<int>(_indices.size());
    _vertices.Resize(_vertices.size() + placed.placed.size());
    _unmoved.Resize(_vertices.size());
    _indices.Resize(_indices.size() + indices.size());
    // What the last build wrote in the same place of the list, with the same offset, is still there: a build writes
    // each place once, in order. What was written in an earlier build may have been written over in the last.
    const bool still = placed.listBuild + 1 == _builds && placed.listVertex == firstVertex &&
                       placed.listIndex == firstIndex && placed.listFirst == first && placed.listOffset == _offset;
    placed.listBuild = _builds;
    if (!_handsOn || !reuse.meshesInPlace || !still) {
        std::ranges::transform(placed.placed, _vertices.begin() + firstVertex, [this](const ScreenVertex& vertex) {
            return ScreenVertex{
                {vertex.position.x + _offset.x, vertex.position.y - _offset.y}, vertex.color, vertex.uv};
        });
        std::ranges::transform(placed.placed, _unmoved.begin() + firstVertex,
                               [](const ScreenVertex& vertex) { return vertex.position; });
        std::ranges::transform(indices, _indices.begin() + firstIndex, [first](int index) { return first + index; });
        placed.listVertex = firstVertex;
        placed.listIndex = firstIndex;
        placed.listFirst = first;
        placed.listOffset = _offset;
    }
    const Vec2i offset(static_cast<int>(_offset.x), -static_cast<int>(_offset.y));
    _items.PushBack({.batch = static_cast<int>(_batches.size()) - 1,
                     .firstIndex = firstIndex,
                     .indexCount = 3 * placed.triangles,
                     .offset = offset,
                     .hash = placed.hash,
                     .bounds = placed.bounds.Moved(offset.x, offset.y),
                     .mesh = static_cast<int>(_meshes.size())});
    _meshes.push_back(placed.items);
}

DrawList::Item DrawList::Triangle(const Item& item, std::size_t triangle) const {
    const MeshItems& items = *_meshes[static_cast<std::size_t>(item.mesh)];
    return {.batch = item.batch,
            .firstIndex = item.firstIndex + 3 * static_cast<int>(triangle),
            .indexCount = 3,
            .offset = item.offset,
            .hash = items.hashes[triangle],
            .bounds = items.bounds[triangle].Moved(item.offset.x, item.offset.y)};
}

} // namespace Mevo
