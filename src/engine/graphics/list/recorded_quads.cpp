// Recording what was added to a draw list, and adding it again in a later frame.
#include "engine/graphics/list/draw_list.h"

#include "engine/graphics/list/item_hash.h"

#include "engine/math/same_bits.h"

#include <algorithm>
#include <span>

namespace Mevo {

// What was written in build 7 from vertex 40 on is still there if build 8 also comes to vertex 40,
// with as many indices and items before it and the same offset. In build 9 it no longer counts,
// unless build 8 placed it too and renewed the record.
bool DrawList::StillPlaced(const ListPlacement& placed) const {
    return reuse.quadsInPlace && placed.build + 1 == _builds && placed.vertices == _vertices.size() &&
           placed.indices == _indices.size() && placed.items == _items.size() && SameBits(placed.offset, _offset);
}

// Only the sizes grow: LastingVector::Resize leaves what lies there, which becomes part of the
// list again unwritten. Call it only where StillPlaced held and the batch and first index are the
// same, or stale vertices are drawn.
void DrawList::Skip(std::size_t vertices, std::size_t indices, std::size_t items) {
    _vertices.Resize(_vertices.size() + vertices);
    _unmoved.Resize(_vertices.size());
    _indices.Resize(_indices.size() + indices);
    _items.Resize(_items.size() + items);
}

// Writes the vertices twice: moved by the offset for drawing, and as they were for a later
// recording. The offset's y points up and the screen's down, so (10, 50) with an offset of (3, 4)
// is drawn at (13, 46).
void DrawList::AddUnmoved(const ScreenVertex* from, std::size_t count) {
    const std::size_t at = _vertices.size();
    _vertices.Resize(at + count);
    _unmoved.Resize(at + count);
    // Taken after the Resize, which may move the storage.
    ScreenVertex* to = _vertices.begin() + static_cast<std::ptrdiff_t>(at);
    Vec2* unmoved = _unmoved.begin() + static_cast<std::ptrdiff_t>(at);
    for (std::size_t each = 0; each < count; ++each) {
        const ScreenVertex& vertex = from[each];
        to[each] = {{vertex.position.x + _offset.x, vertex.position.y - _offset.y}, vertex.color, vertex.uv};
        unmoved[each] = vertex.position;
    }
}

namespace {

/// What a quad whose vertices were placed there anew would be given.
PixelRect QuadBounds(std::span<const ScreenVertex> placed) {
    // Needs at least one vertex. No clip is applied, as a recording that has one is not used at
    // another offset.
    Vec2 low = placed[0].position;
    Vec2 high = low;
    for (const ScreenVertex& vertex : placed) {
        low = glm::min(low, vertex.position);
        high = glm::max(high, vertex.position);
    }
    return ItemHash::BoundsOf(low, high, std::nullopt);
}

} // namespace

// Refuses before it has added anything, so on false the list is as it was and the caller can draw
// the content afresh. On true all of it has been added, strip by strip: left in place where it
// still stands, written again elsewhere.
bool DrawList::AddRecorded(const RecordedQuads& recorded) {
    if (!_handsOn || !recorded._valid || !SameBits(recorded._view, _view) || !SameBits(recorded._opacity, _opacity) ||
        !SameBits(recorded._screenSize, _screenSize) || recorded._clip != _clip) {
        return false;
    }
    // A clip moved by whole pixels would be rounded otherwise than one made at the new offset.
    const bool moved = !SameBits(recorded._offset, _offset);
    if (moved && recorded._clipped) {
        return false;
    }
    const Vec2i offset(static_cast<int>(_offset.x), -static_cast<int>(_offset.y));
    // From an offset of (10, 4) to one of (13, 9) this is (13, -9) less (10, -4), so (3, -5):
    // right and up on the screen.
    const Vec2i by = offset - Vec2i(static_cast<int>(recorded._offset.x), -static_cast<int>(recorded._offset.y));
    // The items' bounds are moved in place below, so the next call must measure its move from
    // here.
    recorded._offset = _offset;
    const ScreenVertex* vertex = recorded._vertices.data();
    const int* index = recorded._indices.data();
    RecordedQuads::Item* item = recorded._items.data();
    const std::optional<PixelRect> clip = _clip;
    // The recorded calls are not made again, but their places in _triangles are passed over, so
    // that the calls after them meet what they left there in the last frame. NextPlacedMesh
    // appends only when its place is exactly the end, hence the resize.
    _trianglesAdded += recorded._triangleCalls;
    if (_triangles.size() < _trianglesAdded) {
        _triangles.resize(_trianglesAdded);
    }
    // Where the last build wrote it here, a strip that lands in the same batch at the same vertex is still there.
    const bool wasHere = StillPlaced(recorded._placed);
    // Comes after StillPlaced, which needs the old place, and before the strips make the list
    // longer.
    recorded._placed = Here();
    for (const RecordedQuads::Strip& strip : recorded._strips) {
        // Clipped as it was inside, by what it drew itself.
        _clip = strip.clip;
        // Counted from the batch's first vertex, not the list's. The indices in the list contain
        // it, so a strip may stay only if it is the same as before.
        const int first = Extend(strip.paint, 1, strip.vertices, strip.indices);
        const int batch = static_cast<int>(_batches.size()) - 1;
        const auto items = static_cast<std::size_t>(strip.items);
        const bool placed = wasHere && strip.listBatch == batch && strip.listFirst == first;
        strip.listBatch = batch;
        strip.listFirst = first;
        // Items of triangles name their place among this build's meshes, which may have moved. Still there, the
        // strip was last written at this offset, and its items' bounds with it.
        if (placed && !strip.meshes) {
            // The read positions must pass over the strip as well, or the next one would be given
            // this one's vertices and items.
            Skip(static_cast<std::size_t>(strip.vertices), static_cast<std::size_t>(strip.indices), items);
            vertex += strip.vertices;
            index += strip.indices;
            item += items;
            continue;
        }
        // Read before Skip moves the end of the list: it is where the strip's first item begins in
        // either case.
        int firstIndex = static_cast<int>(_indices.size());
        if (placed) {
            // No items are skipped, because the loop pushes them again with their new mesh
            // numbers.
            Skip(static_cast<std::size_t>(strip.vertices), static_cast<std::size_t>(strip.indices), 0);
        }
        // Goes up by each item's vertices. If the strip starts at 8 and holds quads, the second
        // stands at 12, and its recorded index 2 is written as 14.
        int at = first;
        const int firstVertex = _batches.back().firstVertex;
        if (!placed) {
            // The strip's vertices lie in a row, as its items' do in the list.
            AddUnmoved(vertex, static_cast<std::size_t>(strip.vertices));
        }
        for (std::size_t each = 0; each < items; ++each, ++item) {
            if (!placed) {
                const std::size_t from = _indices.size();
                _indices.Resize(from + static_cast<std::size_t>(item->indices));
                int* const into = _indices.data() + from;
                for (int corner = 0; corner < item->indices; ++corner) {
                    into[corner] = at + index[corner];
                }
            }
            if (moved) {
                // Placed triangles keep their bounds before the offset, moved by it; a quad's are those of its
                // vertices as they now stand.
                const std::size_t from = static_cast<std::size_t>(firstVertex) + static_cast<std::size_t>(at);
                item->bounds =
                    item->mesh
                        ? item->bounds.Moved(by.x, by.y)
                        : QuadBounds(std::span(_vertices).subspan(from, static_cast<std::size_t>(item->vertices)));
            }
            index += item->indices;
            vertex += item->vertices;
            at += item->vertices;
            int mesh = -1;
            if (item->mesh) {
                mesh = static_cast<int>(_meshes.size());
                // The list and the recording share these. DrawList::Place makes new ones when
                // anyone else holds them, so they don't change under either.
                _meshes.push_back(item->mesh);
            }
            _items.PushBack({.batch = batch,
                             .firstIndex = firstIndex,
                             .indexCount = item->indices,
                             .offset = offset,
                             .hash = item->hash,
                             .bounds = item->bounds,
                             .mesh = mesh});
            firstIndex += item->indices;
        }
    }
    // The strips' clips have replaced the caller's, which must hold again for what is drawn next.
    _clip = clip;
    return true;
}

// The short way for at most one quad. It is never recorded under a clip and so is not added under
// one, which is why its bounds need none.
bool DrawList::AddRecorded(const RecordedQuad& recorded) {
    if (!_handsOn || !recorded._valid || _clip || !SameBits(recorded._view, _view) ||
        !SameBits(recorded._opacity, _opacity) || !SameBits(recorded._screenSize, _screenSize)) {
        return false;
    }
    const bool moved = !SameBits(recorded._offset, _offset);
    recorded._offset = _offset;
    const bool placed = StillPlaced(recorded._placed);
    recorded._placed = Here();
    if (recorded._empty) {
        // Nothing to draw is still an answer: false would have the caller work it out again.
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
    // Must come before the bounds, which are read from the last four vertices of the list.
    AddUnmoved(recorded._vertices.data(), 4);
    if (moved) {
        recorded._bounds = QuadBounds(std::span(_vertices).last(4));
    }
    _items.PushBack({.batch = batch,
                     .firstIndex = firstIndex,
                     .indexCount = 6,
                     .offset = Vec2i(static_cast<int>(_offset.x), -static_cast<int>(_offset.y)),
                     .hash = recorded._hash,
                     .bounds = recorded._bounds});
    return true;
}

void DrawList::EndRecording(const Mark& from, RecordedQuad& into) {
    // Set again only at the end, so each early return leaves a recording that AddRecorded refuses.
    into._valid = false;
    const std::size_t items = _items.size() - from.items;
    // Either nothing was added, or one item with exactly 4 vertices and 6 indices. Vertices or
    // indices without an item fail this too.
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
        // Makes the corners independent of the place in the batch: 20, 21, 22, 20, 22, 23 become
        // 0, 1, 2, 0, 2, 3. AddRecorded adds the new first index to them.
        const int first = *std::ranges::min_element(indices);
        for (std::size_t corner = 0; corner < 6; ++corner) {
            const int at = indices[corner] - first;
            if (at < 0 || at > 3) {
                return;
            }
            into._corners.at(corner) = static_cast<std::uint8_t>(at);
        }
        CopyUnmoved(from.vertices, 4, into._vertices.data());
        into._paint = _batches[static_cast<std::size_t>(item.batch)].paint;
        into._hash = item.hash;
        into._bounds = item.bounds;
        into._listBatch = item.batch;
        into._listFirst = first;
    }
    // The place where the recording began, not the present end of the list, since AddRecorded
    // compares it before adding anything.
    into._placed = {_builds, from.vertices, from.indices, from.items, _offset};
    into._view = _view;
    into._offset = _offset;
    into._opacity = _opacity;
    into._screenSize = _screenSize;
    into._valid = true;
}

// Cuts what was added since the mark into items, and joins neighbours of the same paint and clip
// into strips. Whatever does not lie in one unbroken row is given up, with the recording left
// invalid.
void DrawList::EndRecording(const Mark& from, RecordedQuads& into) {
    into._valid = false;
    into._strips.clear();
    into._items.clear();
    into._indices.clear();
    // Each item's vertices are its own, in a row after those of the item before, as AddRecorded writes them.
    std::size_t nextVertex = from.vertices;
    std::size_t nextIndex = from.indices;
    for (std::size_t each = from.items; each < _items.size(); ++each) {
        const Item& item = _items[each];
        if (item.indexCount <= 0 || static_cast<std::size_t>(item.firstIndex) != nextIndex) {
            return;
        }
        const auto indices = std::span(_indices).subspan(static_cast<std::size_t>(item.firstIndex),
                                                         static_cast<std::size_t>(item.indexCount));
        // The vertices are counted from the indices: 8 to 11 makes four. If an item has vertices
        // before its lowest or after its highest index, the row shows a gap and nothing is
        // recorded.
        const auto [low, high] = std::ranges::minmax_element(indices);
        const int first = *low;
        const int vertices = *high - first + 1;
        const Batch& batch = _batches[static_cast<std::size_t>(item.batch)];
        // Indices count from the batch's first vertex, so both together give the place in the
        // list.
        if (static_cast<std::size_t>(batch.firstVertex) + static_cast<std::size_t>(first) != nextVertex) {
            return;
        }
        nextVertex += static_cast<std::size_t>(vertices);
        nextIndex += indices.size();
        for (const int index : indices) {
            into._indices.push_back(index - first);
        }
        RecordedQuads::Item& recorded = into._items.emplace_back();
        recorded.hash = item.hash;
        recorded.bounds = item.bounds;
        recorded.vertices = vertices;
        recorded.indices = item.indexCount;
        if (item.mesh >= 0) {
            recorded.mesh = _meshes[static_cast<std::size_t>(item.mesh)];
        }
        // A new batch with the same paint and clip does not begin a new strip; the check below
        // deals with it.
        if (into._strips.empty() || into._strips.back().paint != batch.paint ||
            into._strips.back().clip != batch.clip) {
            into._strips.push_back(
                {.paint = batch.paint, .clip = batch.clip, .listBatch = item.batch, .listFirst = first});
        }
        // Where a strip is not as AddRecorded would write it, it is written there the first time.
        RecordedQuads::Strip& strip = into._strips.back();
        // A strip that starts at 8 and has two quads must go on at 16 in the same batch. The -1
        // matches no batch, so AddRecorded writes the strip out and then notes its real place.
        if (strip.listBatch != item.batch || first != strip.listFirst + strip.vertices) {
            strip.listBatch = -1;
        }
        ++strip.items;
        strip.vertices += vertices;
        strip.indices += item.indexCount;
        strip.meshes = strip.meshes || recorded.mesh != nullptr;
    }
    // Catches what the last item leaves over, which no following item would show.
    if (nextVertex != _vertices.size() || nextIndex != _indices.size()) {
        return;
    }
    into._placed = {_builds, from.vertices, from.indices, from.items, _offset};
    into._vertices.resize(_vertices.size() - from.vertices);
    CopyUnmoved(from.vertices, into._vertices.size(), into._vertices.data());
    into._clipped =
        std::ranges::any_of(into._strips, [](const RecordedQuads::Strip& strip) { return strip.clip.has_value(); });
    // How many places in _triangles AddRecorded has to pass over.
    into._triangleCalls = _trianglesAdded - from.triangleCalls;
    into._view = _view;
    into._offset = _offset;
    into._clip = _clip;
    into._opacity = _opacity;
    into._screenSize = _screenSize;
    into._valid = true;
}

// Colour and uv come from the drawn vertex, the position from before the offset. Subtracting the
// offset again could round differently and change the bits. The caller provides room for `count`
// vertices.
void DrawList::CopyUnmoved(std::size_t from, std::size_t count, ScreenVertex* into) const {
    for (std::size_t each = 0; each < count; ++each) {
        into[each] = _vertices[from + each];
        into[each].position = _unmoved[from + each];
    }
}

} // namespace Mevo
