/*
 * Works out the island's land once, when built, then tells where a point that has strayed off it
 * should come to rest. The constructor floods the sea inwards from the terrain's edge, and from
 * what is left it gathers the coast and the extent in world units. Nearest reads only those
 * results, so a change to the terrain needs a new object.
 */
#include "world/camera/land_in_view.h"

#include "world/grid/grid_matrix.h"

#include <limits>
#include <optional>

namespace Mevo {

namespace {

bool IsLandElement(ElementType element) {
    return element == ElementType::Land || element == ElementType::Beach;
}

} // namespace

LandInView::LandInView(const GridArray<ElementType>& elements) : _land(elements.Size(), 1) {
    const GridMatrix matrix;
    const GridSize size = elements.Size();
    // The sea is the water that reaches the terrain's edge; a lake within the island counts as land.
    std::vector<GridIndex> sea;
    for (const GridIndex index : GridArea({0, 0}, size))
        if (index.U == 0 || index.V == 0 || index.U == size.U - 1 || index.V == size.V - 1) sea.push_back(index);
    while (!sea.empty()) {
        const GridIndex index = sea.back();
        sea.pop_back();
        // The flood stops outside the terrain, at sea already marked, which also lets the loop
        // finish, and at land. In a 3 by 3 terrain of land around one water element no seed
        // passes, so the middle stays 1, as a lake.
        if (!_land.Contains(index) || !IsLand(index) || IsLandElement(elements[index])) continue;
        _land[index] = 0;
        for (const GridIndex side : {GridIndex{index.U - 1, index.V}, GridIndex{index.U + 1, index.V},
                                     GridIndex{index.U, index.V - 1}, GridIndex{index.U, index.V + 1}})
            sea.push_back(side);
    }

    std::optional<Rect> extent;
    for (const GridIndex index : GridArea({0, 0}, size)) {
        if (!IsLand(index)) continue;
        const GridIndex sides[] = {
            {index.U - 1, index.V}, {index.U + 1, index.V}, {index.U, index.V - 1}, {index.U, index.V + 1}};
        if (std::ranges::any_of(sides, [&](GridIndex side) { return !IsLand(side); })) _coast.push_back(index);
        for (const Vec2 corner : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)}) {
            const Vec2 point = matrix.Transform(float(index.U) + corner.x, float(index.V) + corner.y);
            extent = Rect{point, point}.Union(extent.value_or(Rect{point, point}));
        }
    }
    // Without land the default extent stays, and the empty coast makes Nearest return its point
    // unchanged.
    if (extent) _extent = *extent;
}

Vec2 LandInView::Nearest(Vec2 point) const {
    if (_coast.empty()) return point;
    const GridMatrix matrix;
    const GridPoint onGrid = matrix.Invert(point);
    if (IsLand(GridIndex(onGrid))) return point;

    // The clamp is made on the grid, where an element is a square, and the distance measured in the world.
    Vec2 nearest = point;
    float best = std::numeric_limits<float>::max();
    for (const GridIndex index : _coast) {
        const Vec2 low(float(index.U), float(index.V));
        // For the element (3, 2) and the grid point (5.5, 2.4) this gives (4, 2.4), on the
        // element's edge.
        const Vec2 inside = glm::clamp(Vec2(onGrid.U, onGrid.V), low, low + 1.0f);
        const Vec2 candidate = matrix.Transform(inside.x, inside.y);
        const Vec2 away = candidate - point;
        if (const float distance = glm::dot(away, away); distance < best) {
            best = distance;
            nearest = candidate;
        }
    }
    return nearest;
}

} // namespace Mevo
