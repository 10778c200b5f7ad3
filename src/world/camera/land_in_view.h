// Where the middle of the view may go: over the island's land, so that however the player drags and zooms, and
// whatever the window's shape, some land is always in sight.
#pragma once

#include "engine/math/geometry.h"
#include "game/grid/grid_array.h"
#include "values/element_type.h"

#include <cstdint>
#include <vector>

namespace Mevo {

class LandInView {
public:
    /// Land, beach and lakes count; the sea and what lies outside the terrain do not.
    explicit LandInView(const GridArray<ElementType>& elements);
    /// Everything may be looked at, for a world without terrain.
    LandInView() = default;

    /// The point itself when it lies over land, else the nearest point of land.
    Vec2 Nearest(Vec2 point) const;
    /// The rectangle around the land's diamonds.
    const Rect& Extent() const { return _extent; }

private:
    bool IsLand(GridIndex index) const { return _land.ValueOr(index, 0) != 0; }

    GridArray<std::uint8_t> _land;
    /// The land elements beside water or the terrain's edge: the nearest land is always one of theirs.
    std::vector<GridIndex> _coast;
    Rect _extent{Vec2(-1e9f), Vec2(1e9f)};
};

} // namespace Mevo
