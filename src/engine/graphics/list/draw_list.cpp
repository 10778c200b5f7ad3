#include "engine/graphics/list/draw_list.h"

#include "engine/graphics/pictures/sprite.h"
#include "engine/graphics/pictures/texture.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

namespace Mevo {
namespace {

/// At this many screen pixels a page pixel, and below, the half-size page is as sharp and does not shimmer.
constexpr float HalfSizeScale = 0.55f;

Paint PaintAtScale(const Sprite& sprite, const Affine& toPixels, Vec2 stretch, bool grey) {
    const Vec2 across = toPixels.ApplyToVector({stretch.x, 0});
    const Vec2 up = toPixels.ApplyToVector({0, stretch.y});
    const float limit = HalfSizeScale * sprite.pixelsPerUnit;
    const float longest = std::max(glm::dot(across, across), glm::dot(up, up));
    const bool half = sprite.texture->HasHalfSize();
    return {sprite.texture.get(), grey, sprite.opaque, half && longest <= limit * limit,
            half && longest <= 4 * limit * limit};
}

std::uint64_t TextureId(const Paint& paint) {
    return paint.texture != nullptr ? paint.texture->Id() : 0;
}

void Mix(std::uint64_t& hash, std::uint64_t word) {
    hash = (hash ^ word) * 0x9E3779B97F4A7C15ULL;
    hash ^= hash >> 29;
}

void Mix(std::uint64_t& hash, Vec2 pair) {
    Mix(hash, std::uint64_t{std::bit_cast<std::uint32_t>(pair.x)} << 32 | std::bit_cast<std::uint32_t>(pair.y));
}

/// The pixels from `low` to `high` may touch, within the clip.
PixelRect BoundsOf(Vec2 low, Vec2 high, const std::optional<PixelRect>& clip) {
    const Vec2i from(glm::floor(low));
    const Vec2i to(glm::ceil(high));
    PixelRect bounds{from.x, from.y, to.x - from.x, to.y - from.y};
    return clip ? bounds.Intersection(*clip) : bounds;
}

} // namespace

Pixel ToPixel(Color color) {
    const auto toByte = [](float value) {
        return static_cast<std::uint8_t>(value > 0 ? std::min(value, 1.0f) * 255 + 0.5f : 0);
    };
    return {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
}

void DrawList::AddSprite(const Sprite& sprite, const Affine& toWorld, Color color, bool grey) {
    AddQuad(PaintFor(sprite, toWorld, grey), sprite.Bounds(), sprite.uvMin, sprite.uvMax, toWorld, color);
}

void DrawList::AddSprite(const Sprite& sprite, const Rect& target, const Affine& toWorld, Color color, bool grey) {
    AddSpritePart(sprite, Rect{Vec2(0), sprite.size}, target, toWorld, color, grey);
}

void DrawList::AddSpritePart(const Sprite& sprite, const Rect& part, const Rect& target, const Affine& toWorld,
                             Color color, bool grey) {
    const Paint paint = PaintAtScale(sprite, _view * toWorld, target.Size() / part.Size(), grey);
    AddSlice(paint, sprite, part, target, toWorld, color);
}

void DrawList::AddSlicedSprite(const Sprite& sprite, const Rect& target, const Affine& toWorld, Color color, bool grey,
                               float borderScale) {
    const Vec2 low(sprite.border.left, sprite.border.bottom);
    const Vec2 high(sprite.border.right, sprite.border.top);
    // Both axes shrink together, so that round corners stay round.
    const Vec2 room = target.Size() / glm::max(low + high, Vec2(1e-6f));
    const float scale = std::min({borderScale, room.x, room.y});
    if (scale <= 0) {
        return;
    }
    const std::array from{Vec2(0), low, sprite.size - high, sprite.size};
    const std::array to{target.min, target.min + low * scale, target.max - high * scale, target.max};
    const Paint paint = PaintAtScale(sprite, _view * toWorld, Vec2(scale), grey);
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            const auto cell = [&](const std::array<Vec2, 4>& lines) {
                return Rect{Vec2(lines[column].x, lines[row].y), Vec2(lines[column + 1].x, lines[row + 1].y)};
            };
            AddSlice(paint, sprite, cell(from), cell(to), toWorld, color);
        }
    }
}

void DrawList::AddSlice(const Paint& paint, const Sprite& sprite, const Rect& part, const Rect& target,
                        const Affine& toWorld, Color color) {
    const Rect shown = part.Intersection(sprite.trimmed);
    if (shown.Width() < 0 || shown.Height() < 0 || target.Width() == 0 || target.Height() == 0) {
        return;
    }
    // A part without width or height, the middle of a sprite that is all border, is stretched like any other.
    const Vec2 stretch = target.Size() / glm::max(part.Size(), Vec2(1e-6f));
    const Rect area{target.min + (shown.min - part.min) * stretch, target.max - (part.max - shown.max) * stretch};
    AddQuad(paint, area, sprite.UvAt(shown.min), sprite.UvAt(shown.max), toWorld, color);
}

void DrawList::AddRect(const Rect& target, const Affine& toWorld, Color color) {
    AddQuad({.opaque = true}, target, {}, {}, toWorld, color);
}

void DrawList::AddQuad(const Paint& paint, const Rect& target, Vec2 uvMin, Vec2 uvMax, const Affine& toWorld,
                       Color color) {
    color.a *= _opacity;
    const Pixel tint = ToPixel(color);
    if (tint.a == 0) {
        return;
    }
    const int firstIndex = static_cast<int>(_indices.size());
    const int first = Extend(paint, color.a, 4, 6);
    const Affine toPixels = _view * toWorld;
    const std::array corners{toPixels.Apply(target.min), toPixels.Apply(Vec2(target.max.x, target.min.y)),
                             toPixels.Apply(target.max), toPixels.Apply(Vec2(target.min.x, target.max.y))};
    std::uint64_t hash = ItemSeed(_batches.back().paint);
    Mix(hash, Place(corners[0], tint, uvMin));
    Mix(hash, Place(corners[1], tint, {uvMax.x, uvMin.y}));
    Mix(hash, Place(corners[2], tint, uvMax));
    Mix(hash, Place(corners[3], tint, {uvMin.x, uvMax.y}));

    // Cut from top left to bottom right, the software renderer knows the quad for a rectangle and simply copies it.
    const Vec2 diagonal = ToScreen(corners[2]) - ToScreen(corners[0]);
    if (diagonal.x * diagonal.y > 0) {
        _indices.Append({first, first + 1, first + 2, first, first + 2, first + 3});
    } else {
        _indices.Append({first + 3, first, first + 1, first + 3, first + 1, first + 2});
    }
    const auto placed = std::span(_vertices).last(4);
    Vec2 low = placed[0].position;
    Vec2 high = low;
    for (const ScreenVertex& vertex : placed) {
        low = glm::min(low, vertex.position);
        high = glm::max(high, vertex.position);
    }
    AddItem(hash, firstIndex, 6, low, high);
}

namespace {

/// Bit for bit: a different zero or a not-a-number is not the same. For floats without padding.
template <class T>
bool SameBits(const T& one, const T& other) {
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
    return std::memcmp(&one, &other, sizeof one) == 0;
}

} // namespace

bool DrawList::StillPlaced(const Placement& placed) const {
    return reuse.quadsInPlace && placed.build + 1 == _builds && placed.vertices == _vertices.size() &&
           placed.indices == _indices.size() && placed.items == _items.size();
}

void DrawList::Skip(std::size_t vertices, std::size_t indices, std::size_t items) {
    _vertices.Resize(_vertices.size() + vertices);
    _indices.Resize(_indices.size() + indices);
    _items.Resize(_items.size() + items);
}

bool DrawList::AddRecorded(const RecordedQuads& recorded) {
    // At another offset the vertices would be rounded otherwise than if they were placed there anew.
    if (!_addsRecorded || !recorded._valid || !SameBits(recorded._view, _view) ||
        !SameBits(recorded._offset, _offset) || !SameBits(recorded._opacity, _opacity) ||
        !SameBits(recorded._screenSize, _screenSize) || recorded._clip != _clip) {
        return false;
    }
    const Vec2i offset(static_cast<int>(_offset.x), -static_cast<int>(_offset.y));
    const ScreenVertex* vertex = recorded._vertices.data();
    const RecordedQuads::Quad* quad = recorded._quads.data();
    const std::optional<PixelRect> clip = _clip;
    // Where the last build wrote it here, a strip that lands in the same batch at the same vertex is still there.
    const bool wasHere = StillPlaced(recorded._placed);
    recorded._placed = Here();
    for (const RecordedQuads::Strip& strip : recorded._strips) {
        // Clipped as it was inside, by what it drew itself.
        _clip = strip.clip;
        const int first = Extend(strip.paint, 1, 4 * strip.quads, 6 * strip.quads);
        const int batch = static_cast<int>(_batches.size()) - 1;
        const auto quads = static_cast<std::size_t>(strip.quads);
        const bool placed = wasHere && strip.listBatch == batch && strip.listFirst == first;
        strip.listBatch = batch;
        strip.listFirst = first;
        if (placed) {
            Skip(4 * quads, 6 * quads, quads);
            vertex += 4 * quads;
            quad += quads;
            continue;
        }
        for (int each = 0; each < strip.quads; ++each, ++quad) {
            const int firstIndex = static_cast<int>(_indices.size());
            for (const std::uint8_t corner : quad->corners) {
                _indices.PushBack(first + 4 * each + corner);
            }
            _vertices.Append(vertex, vertex + 4);
            vertex += 4;
            _items.PushBack({.batch = batch,
                             .firstIndex = firstIndex,
                             .indexCount = 6,
                             .offset = offset,
                             .hash = quad->hash,
                             .bounds = quad->bounds});
        }
    }
    _clip = clip;
    return true;
}

bool DrawList::AddRecorded(const RecordedQuad& recorded) {
    if (!_addsRecorded || !recorded._valid || _clip || !SameBits(recorded._view, _view) ||
        !SameBits(recorded._offset, _offset) || !SameBits(recorded._opacity, _opacity) ||
        !SameBits(recorded._screenSize, _screenSize)) {
        return false;
    }
    const bool placed = StillPlaced(recorded._placed);
    recorded._placed = Here();
    if (recorded._empty) {
        return true;
    }
    const int first = Extend(recorded._paint, 1, 4, 6);
    const int batch = static_cast<int>(_batches.size()) - 1;
    if (placed && recorded._listBatch == batch && recorded._listFirst == first) {
        Skip(4, 6, 1);
        return true;
    }
    recorded._listBatch = batch;
    recorded._listFirst = first;
    const auto firstIndex = static_cast<int>(_indices.size());
    for (const std::uint8_t corner : recorded._corners) {
        _indices.PushBack(first + corner);
    }
    _vertices.Append(recorded._vertices.begin(), recorded._vertices.end());
    _items.PushBack({.batch = batch,
                     .firstIndex = firstIndex,
                     .indexCount = 6,
                     .offset = Vec2i(static_cast<int>(_offset.x), -static_cast<int>(_offset.y)),
                     .hash = recorded._hash,
                     .bounds = recorded._bounds});
    return true;
}

void DrawList::EndRecording(const Mark& from, RecordedQuad& into) {
    into._valid = false;
    const std::size_t items = _items.size() - from.items;
    if (_clip || items > 1 || _vertices.size() - from.vertices != 4 * items ||
        _indices.size() - from.indices != 6 * items) {
        return;
    }
    into._empty = items == 0;
    if (items == 1) {
        const Item& item = _items[_items.size() - 1];
        if (item.indexCount != 6) {
            return;
        }
        const auto indices = std::span(_indices).subspan(static_cast<std::size_t>(item.firstIndex), 6);
        const int first = *std::ranges::min_element(indices);
        for (std::size_t corner = 0; corner < 6; ++corner) {
            const int at = indices[corner] - first;
            if (at < 0 || at > 3) {
                return;
            }
            into._corners.at(corner) = static_cast<std::uint8_t>(at);
        }
        std::copy_n(_vertices.begin() + static_cast<std::ptrdiff_t>(from.vertices), 4, into._vertices.begin());
        into._paint = _batches[static_cast<std::size_t>(item.batch)].paint;
        into._hash = item.hash;
        into._bounds = item.bounds;
        into._listBatch = item.batch;
        into._listFirst = first;
    }
    into._placed = {_builds, from.vertices, from.indices, from.items};
    into._view = _view;
    into._offset = _offset;
    into._opacity = _opacity;
    into._screenSize = _screenSize;
    into._valid = true;
}

void DrawList::EndRecording(const Mark& from, RecordedQuads& into) {
    into._valid = false;
    const std::size_t quads = _items.size() - from.items;
    // Only quads, each with its own four vertices, can be added again as they were.
    if (_vertices.size() - from.vertices != 4 * quads || _indices.size() - from.indices != 6 * quads) {
        return;
    }
    into._strips.clear();
    into._quads.clear();
    for (std::size_t each = from.items; each < _items.size(); ++each) {
        const Item& item = _items[each];
        if (item.indexCount != 6) {
            return;
        }
        const auto indices = std::span(_indices).subspan(static_cast<std::size_t>(item.firstIndex), 6);
        const int first = *std::ranges::min_element(indices);
        RecordedQuads::Quad& quad = into._quads.emplace_back();
        quad.hash = item.hash;
        quad.bounds = item.bounds;
        for (std::size_t corner = 0; corner < 6; ++corner) {
            const int at = indices[corner] - first;
            if (at < 0 || at > 3) {
                return;
            }
            quad.corners.at(corner) = static_cast<std::uint8_t>(at);
        }
        const Batch& batch = _batches[static_cast<std::size_t>(item.batch)];
        if (into._strips.empty() || into._strips.back().paint != batch.paint ||
            into._strips.back().clip != batch.clip) {
            into._strips.push_back({batch.paint, batch.clip, 0, item.batch, first});
        }
        // Where a strip is not as AddRecorded would write it, it is written there the first time.
        RecordedQuads::Strip& strip = into._strips.back();
        if (strip.listBatch != item.batch || first != strip.listFirst + 4 * strip.quads) {
            strip.listBatch = -1;
        }
        ++strip.quads;
    }
    into._placed = {_builds, from.vertices, from.indices, from.items};
    into._vertices.assign(_vertices.begin() + static_cast<std::ptrdiff_t>(from.vertices), _vertices.end());
    into._view = _view;
    into._offset = _offset;
    into._clip = _clip;
    into._opacity = _opacity;
    into._screenSize = _screenSize;
    into._valid = true;
}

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
    const bool same = reuse.meshes && last.stamp == 0 && SameView(last, paint, toPixels, tint) &&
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
    PlacedMesh& last = NextPlacedMesh();
    if (!reuse.meshes || last.stamp != mesh.Stamp() || !SameView(last, paint, toPixels, tint)) {
        Place(last, paint, mesh.Vertices(), mesh.Indices(), toPixels, tint);
        last.stamp = mesh.Stamp();
        last.vertices.clear();
        last.indices.clear();
    }
    AddPlaced(last, mesh.Indices());
}

DrawList::PlacedMesh& DrawList::NextPlacedMesh() {
    if (_trianglesAdded == _triangles.size()) {
        _triangles.emplace_back();
    }
    return _triangles[_trianglesAdded++];
}

std::optional<PixelRect> DrawList::ClipWithoutOffset() const {
    if (!_clip) {
        return std::nullopt;
    }
    return _clip->Moved(-static_cast<int>(_offset.x), static_cast<int>(_offset.y));
}

bool DrawList::SameView(const PlacedMesh& last, const Paint& paint, const Affine& toPixels, Color tint) const {
    // Bit for bit, as the vertices are. These hold floats and no padding.
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
    const auto same = [](const auto& one, const auto& other) { return std::memcmp(&one, &other, sizeof one) == 0; };
    return last.paint == paint && last.textureId == TextureId(paint) && same(last.toPixels, toPixels) &&
           same(last.tint, tint) && last.clip == ClipWithoutOffset() && same(last.screenHeight, _screenSize.y);
}

void DrawList::Place(PlacedMesh& into, const Paint& paint, std::span<const Vertex> vertices,
                     std::span<const int> indices, const Affine& toPixels, Color tint) {
    into.toPixels = toPixels;
    into.tint = tint;
    into.paint = paint;
    into.textureId = TextureId(paint);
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
        std::uint64_t hash = 0;
        Mix(hash, screen);
        Mix(hash, vertex.uv);
        Mix(hash, std::bit_cast<std::uint32_t>(color));
        _vertexHashes.push_back(hash);
        into.placed.push_back({screen, color, vertex.uv});
    }
    // Each triangle on its own, so that what stays of a mesh that is cut to the screen, or that changes in part, is
    // still known.
    Paint batchPaint = paint;
    batchPaint.opaque = paint.opaque && tint.a >= 1;
    const std::uint64_t seed = ItemSeed(batchPaint);
    into.triangles = static_cast<int>(indices.size() / 3);
    into.hash = seed;
    Mix(into.hash, static_cast<std::uint64_t>(into.triangles));
    std::optional<PixelRect> whole;
    for (std::size_t corner = 0; corner + 2 < indices.size(); corner += 3) {
        std::uint64_t hash = seed;
        Vec2 low(std::numeric_limits<float>::max());
        Vec2 high(std::numeric_limits<float>::lowest());
        for (std::size_t each = corner; each < corner + 3; ++each) {
            const auto index = static_cast<std::size_t>(indices[each]);
            Mix(hash, _vertexHashes[index]);
            low = glm::min(low, into.placed[index].position);
            high = glm::max(high, into.placed[index].position);
        }
        items.hashes.push_back(hash);
        Mix(into.hash, hash);
        // Moved by whole pixels, they are still whole; as the clip is.
        const PixelRect bounds = BoundsOf(low, high, into.clip);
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
    _indices.Resize(_indices.size() + indices.size());
    // What is drawn in the same place of the list as in the last frame, with the same offset, is still there: a
    // frame writes each place once, in order, and nothing else has written there since.
    if (!reuse.meshesInPlace || placed.listVertex != firstVertex || placed.listIndex != firstIndex ||
        placed.listFirst != first || placed.listOffset != _offset) {
        std::ranges::transform(placed.placed, _vertices.begin() + firstVertex, [this](const ScreenVertex& vertex) {
            return ScreenVertex{
                {vertex.position.x + _offset.x, vertex.position.y - _offset.y}, vertex.color, vertex.uv};
        });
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

std::uint64_t DrawList::Place(Vec2 pixel, Pixel color, Vec2 uv) {
    const Vec2 screen = ToScreen(pixel);
    std::uint64_t hash = 0;
    Mix(hash, screen);
    Mix(hash, uv);
    Mix(hash, std::bit_cast<std::uint32_t>(color));
    _vertices.PushBack({{screen.x + _offset.x, screen.y - _offset.y}, color, uv});
    return hash;
}

std::uint64_t DrawList::ItemSeed(const Paint& paint) const {
    std::uint64_t hash = 0;
    Mix(hash, TextureId(paint));
    Mix(hash, std::uint64_t{paint.grey} | std::uint64_t{paint.opaque} << 1 | std::uint64_t{paint.halfSize} << 2);
    if (_clip) {
        Mix(hash, static_cast<std::uint32_t>(_clip->x - static_cast<int>(_offset.x)));
        Mix(hash, static_cast<std::uint32_t>(_clip->y + static_cast<int>(_offset.y)));
        Mix(hash,
            std::uint64_t{static_cast<std::uint32_t>(_clip->width)} << 32 | static_cast<std::uint32_t>(_clip->height));
    }
    return hash;
}

void DrawList::AddItem(std::uint64_t hash, int firstIndex, int indexCount, Vec2 low, Vec2 high) {
    _items.PushBack({.batch = static_cast<int>(_batches.size()) - 1,
                     .firstIndex = firstIndex,
                     .indexCount = indexCount,
                     .offset = Vec2i(static_cast<int>(_offset.x), -static_cast<int>(_offset.y)),
                     .hash = hash,
                     .bounds = BoundsOf(low, high, _clip)});
}

Paint DrawList::PaintFor(const Sprite& sprite, const Affine& toWorld, bool grey) const {
    return PaintAtScale(sprite, _view * toWorld, Vec2(1), grey);
}

int DrawList::Extend(Paint paint, float alpha, int vertexCount, int indexCount) {
    paint.opaque = paint.opaque && alpha >= 1;
    if (_batches.empty() || _batches.back().paint != paint || _batches.back().clip != _clip ||
        _batches.size() == _worldBatches) {
        _batches.push_back({.paint = paint,
                            .clip = _clip,
                            .firstVertex = static_cast<int>(_vertices.size()),
                            .firstIndex = static_cast<int>(_indices.size())});
    }
    Batch& batch = _batches.back();

    batch.indexCount += indexCount;
    return std::exchange(batch.vertexCount, batch.vertexCount + vertexCount);
}

void DrawList::SetView(const Affine& view, Vec2i offset) {
    _view = view;
    _offset = Vec2(offset);
    UpdateVisibleArea();
}

void DrawList::PushClip(const Rect& area) {
    Rect pixels = _view.Apply(area);
    pixels = Rect{pixels.min + _offset, pixels.max + _offset}.Intersection(_clips.back());
    pixels.max = glm::max(pixels.min, pixels.max);
    _clips.push_back(pixels);
    UpdateClip();
    UpdateVisibleArea();
}

void DrawList::PopClip() {
    if (_clips.size() < 2) {
        throw std::logic_error("PopClip without PushClip.");
    }
    _clips.pop_back();
    UpdateClip();
    UpdateVisibleArea();
}

void DrawList::UpdateClip() {
    _clip.reset();
    if (_clips.size() > 1) {
        const Vec2i topLeft(glm::round(ToScreen({_clips.back().min.x, _clips.back().max.y})));
        const Vec2i bottomRight(glm::round(ToScreen({_clips.back().max.x, _clips.back().min.y})));
        _clip = PixelRect{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
    }
}

void DrawList::Reset(Vec2 screenSize, bool again) {
    _addsRecorded = !again;
    _frame += again ? 0 : 1;
    ++_builds;
    _screenSize = screenSize;
    _view = {};
    _offset = {};
    _opacity = 1;
    _clips.assign(1, Rect{Vec2(0), screenSize});
    _clip.reset();
    UpdateVisibleArea();
    _batches.clear();
    _vertices.Clear();
    _indices.Clear();
    _items.Clear();
    _meshes.clear();
    _worldBatches = SIZE_MAX;
    _worldItems = SIZE_MAX;
    // What the last frame did not draw is forgotten.
    _triangles.resize(_trianglesAdded);
    _trianglesAdded = 0;
}

void DrawList::BeginScreen() {
    _worldBatches = _batches.size();
    _worldItems = _items.size();
}

void DrawList::UpdateVisibleArea() {
    const Rect& clip = _clips.back();
    _visibleArea = _view.Inverse().Apply(Rect{clip.min - _offset, clip.max - _offset});
}

} // namespace Mevo
