// Recording what was added to a draw list, and adding it again in a later frame.
#include "engine/graphics/list/draw_list.h"

#include "engine/math/same_bits.h"

#include <algorithm>
#include <span>

namespace Mevo {

bool DrawList::StillPlaced(const ListPlacement& placed) const {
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
    if (!_handsOn || !recorded._valid || !SameBits(recorded._view, _view) || !SameBits(recorded._offset, _offset) ||
        !SameBits(recorded._opacity, _opacity) || !SameBits(recorded._screenSize, _screenSize) ||
        recorded._clip != _clip) {
        return false;
    }
    const Vec2i offset(static_cast<int>(_offset.x), -static_cast<int>(_offset.y));
    const ScreenVertex* vertex = recorded._vertices.data();
    const int* index = recorded._indices.data();
    const RecordedQuads::Item* item = recorded._items.data();
    const std::optional<PixelRect> clip = _clip;
    _trianglesAdded += recorded._triangleCalls;
    if (_triangles.size() < _trianglesAdded) {
        _triangles.resize(_trianglesAdded);
    }
    // Where the last build wrote it here, a strip that lands in the same batch at the same vertex is still there.
    const bool wasHere = StillPlaced(recorded._placed);
    recorded._placed = Here();
    for (const RecordedQuads::Strip& strip : recorded._strips) {
        // Clipped as it was inside, by what it drew itself.
        _clip = strip.clip;
        const int first = Extend(strip.paint, 1, strip.vertices, strip.indices);
        const int batch = static_cast<int>(_batches.size()) - 1;
        const auto items = static_cast<std::size_t>(strip.items);
        const bool placed = wasHere && strip.listBatch == batch && strip.listFirst == first;
        strip.listBatch = batch;
        strip.listFirst = first;
        // Items of triangles name their place among this build's meshes, which may have moved.
        if (placed && !strip.meshes) {
            Skip(static_cast<std::size_t>(strip.vertices), static_cast<std::size_t>(strip.indices), items);
            vertex += strip.vertices;
            index += strip.indices;
            item += items;
            continue;
        }
        int firstIndex = static_cast<int>(_indices.size());
        if (placed) {
            Skip(static_cast<std::size_t>(strip.vertices), static_cast<std::size_t>(strip.indices), 0);
        }
        int at = first;
        for (std::size_t each = 0; each < items; ++each, ++item) {
            if (!placed) {
                for (int corner = 0; corner < item->indices; ++corner) {
                    _indices.PushBack(at + index[corner]);
                }
                _vertices.Append(vertex, vertex + item->vertices);
            }
            index += item->indices;
            vertex += item->vertices;
            at += item->vertices;
            int mesh = -1;
            if (item->mesh) {
                mesh = static_cast<int>(_meshes.size());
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
    _clip = clip;
    return true;
}

bool DrawList::AddRecorded(const RecordedQuad& recorded) {
    if (!_handsOn || !recorded._valid || _clip || !SameBits(recorded._view, _view) ||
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
        const auto [low, high] = std::ranges::minmax_element(indices);
        const int first = *low;
        const int vertices = *high - first + 1;
        const Batch& batch = _batches[static_cast<std::size_t>(item.batch)];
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
        if (into._strips.empty() || into._strips.back().paint != batch.paint ||
            into._strips.back().clip != batch.clip) {
            into._strips.push_back(
                {.paint = batch.paint, .clip = batch.clip, .listBatch = item.batch, .listFirst = first});
        }
        // Where a strip is not as AddRecorded would write it, it is written there the first time.
        RecordedQuads::Strip& strip = into._strips.back();
        if (strip.listBatch != item.batch || first != strip.listFirst + strip.vertices) {
            strip.listBatch = -1;
        }
        ++strip.items;
        strip.vertices += vertices;
        strip.indices += item.indexCount;
        strip.meshes = strip.meshes || recorded.mesh != nullptr;
    }
    if (nextVertex != _vertices.size() || nextIndex != _indices.size()) {
        return;
    }
    into._placed = {_builds, from.vertices, from.indices, from.items};
    into._vertices.assign(_vertices.begin() + static_cast<std::ptrdiff_t>(from.vertices), _vertices.end());
    into._triangleCalls = _trianglesAdded - from.triangleCalls;
    into._view = _view;
    into._offset = _offset;
    into._clip = _clip;
    into._opacity = _opacity;
    into._screenSize = _screenSize;
    into._valid = true;
}

} // namespace Mevo
