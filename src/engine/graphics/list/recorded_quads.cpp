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

} // namespace Mevo
