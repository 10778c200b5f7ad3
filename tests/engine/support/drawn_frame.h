// What a draw list held at one moment, to be compared with what it holds later.
#pragma once

#include "engine/graphics/list/draw_list.h"

#include <optional>
#include <string>
#include <vector>

namespace Mevo {

struct DrawnFrame {
    explicit DrawnFrame(const DrawList& list);

    /// Empty when the list holds the very same batches, vertices, indices and items, bit for bit; else what differs
    /// first.
    std::string DifferenceFrom(const DrawnFrame& later) const;
    std::string DifferenceFrom(const DrawList& list) const { return DifferenceFrom(DrawnFrame(list)); }

    std::vector<DrawList::Batch> batches;
    std::vector<DrawList::ScreenVertex> vertices;
    std::vector<int> indices;
    std::vector<DrawList::Item> items;
    /// Of each item of triangles, each triangle as an item of its own; none for a quad.
    std::vector<std::optional<MeshItems>> triangles;
};

/// The frame the render queue builds now; fails the test when what was recorded in the last one is not what would be
/// drawn afresh.
DrawnFrame BuildCheckedFrame();

} // namespace Mevo
