/*
 * Copies a built draw list into vectors of its own, so that it can still be compared after the
 * render queue has built again. The comparison checks the counts first and then goes through
 * batches, vertices, indices, items and the triangles of mesh items, and it returns a description
 * of the first mismatch as text. BuildCheckedFrame joins the two: it copies one frame, asks the
 * queue for a second and expects no difference between them.
 */
#include "engine/support/drawn_frame.h"

#include "engine/engine.h"
#include "engine/graphics/scene/render_queue.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstring>

namespace Mevo {

DrawnFrame::DrawnFrame(const DrawList& list)
    : batches(list.Batches()),
      vertices(list.Vertices().begin(), list.Vertices().end()),
      indices(list.Indices().begin(), list.Indices().end()),
      items(list.Items().begin(), list.Items().end()) {
    // Adds one entry for each item, so that triangles[n] belongs to items[n]. A negative mesh
    // number means that the item has no mesh and gets an empty entry. Otherwise the mesh is copied
    // by value, because the number alone would say nothing once the list has changed.
    for (const DrawList::Item& item : items) {
        triangles.push_back(item.mesh < 0 ? std::nullopt
                                          : std::optional(*list.Meshes()[static_cast<std::size_t>(item.mesh)]));
    }
}

std::string DrawnFrame::DifferenceFrom(const DrawnFrame& later) const {
    const auto count = [](const char* what, std::size_t before, std::size_t now) {
        return before == now ? std::string() : fmt::format("{} {} before, {} now", before, what, now);
    };
    // The counts have to agree before anything else is compared, since the loops below run over
    // this frame's sizes and index `later` without a check.
    for (const std::string& difference :
         {count("batches", batches.size(), later.batches.size()),
          count("vertices", vertices.size(), later.vertices.size()),
          count("indices", indices.size(), later.indices.size()), count("items", items.size(), later.items.size())}) {
        if (!difference.empty()) return difference;
    }
    for (std::size_t each = 0; each < batches.size(); ++each) {
        const DrawList::Batch& one = batches[each];
        const DrawList::Batch& other = later.batches[each];
        if (!(one.paint == other.paint) || one.clip != other.clip || one.firstVertex != other.firstVertex ||
            one.vertexCount != other.vertexCount || one.firstIndex != other.firstIndex ||
            one.indexCount != other.indexCount) {
            // Only the ranges are printed. When both halves of the message show the same numbers,
            // the batches differ in paint or clip.
            return fmt::format(
                "batch {}: {} vertices from {} and {} indices from {} before, {} from {} and {} from {} now", each,
                one.vertexCount, one.firstVertex, one.indexCount, one.firstIndex, other.vertexCount, other.firstVertex,
                other.indexCount, other.firstIndex);
        }
    }
    for (std::size_t each = 0; each < vertices.size(); ++each) {
        const DrawList::ScreenVertex& one = vertices[each];
        const DrawList::ScreenVertex& other = later.vertices[each];
        // Bit for bit; a vertex is floats and bytes without padding.
        // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
        if (std::memcmp(&one, &other, sizeof one) != 0) {
            // Likewise, equal positions here mean that another part of the vertex differs, if only
            // in a few bits.
            return fmt::format("vertex {} at ({}, {}) before, ({}, {}) now", each, one.position.x, one.position.y,
                               other.position.x, other.position.y);
        }
    }
    if (indices != later.indices) return "indices";
    for (std::size_t each = 0; each < items.size(); ++each) {
        const DrawList::Item& one = items[each];
        const DrawList::Item& other = later.items[each];
        if (one.batch != other.batch || one.firstIndex != other.firstIndex || one.indexCount != other.indexCount ||
            one.offset != other.offset || one.hash != other.hash || one.bounds != other.bounds) {
            return fmt::format("item {}", each);
        }
        // Both frames have one entry for each item, so the same index fits both. An entry that
        // only one side has is already a difference, and the contents are compared only when both
        // have one.
        const std::optional<MeshItems>& mine = triangles[each];
        const std::optional<MeshItems>& theirs = later.triangles[each];
        if (mine.has_value() != theirs.has_value() ||
            (mine && (mine->hashes != theirs->hashes || mine->bounds != theirs->bounds))) {
            return fmt::format("the triangles of item {}", each);
        }
    }
    return {};
}

DrawnFrame BuildCheckedFrame() {
    auto& queue = Engine::State<RenderQueue>();
    // The copy is complete before the queue builds again, so it holds the first frame even if both
    // builds fill the same list.
    DrawnFrame drawn(queue.BuildFrame());
    EXPECT_EQ(drawn.DifferenceFrom(queue.BuildFrameAgain()), "");
    return drawn;
}

} // namespace Mevo
