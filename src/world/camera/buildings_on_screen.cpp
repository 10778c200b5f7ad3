/*
 * Merges the bounds of each building's renderers into one world rectangle and maps it to the
 * screen. The work is cached in two layers: the list of renderers, and the rectangles made from
 * it. A new list forces new rectangles, while a camera or bounds change redoes only the
 * rectangles.
 */
#include "world/camera/buildings_on_screen.h"

#include "engine/graphics/scene/camera.h"
#include "engine/graphics/scene/render_queue.h"
#include "engine/graphics/scene/renderer.h"
#include "game/buildings/building.h"
#include "world/camera/camera_operator_2d_view.h"
#include "world/grid/grid_view.h"

#include <algorithm>
#include <optional>

namespace Mevo {
namespace {

/// The renderers at or beneath `object` that draw, in the order of its hierarchy.
template <typename Add>
void CollectDrawn(const SceneObject& object, const Add& add) {
    for (const auto& component : object.Components())
        if (const auto* const renderer = dynamic_cast<const Renderer*>(component.get());
            renderer && renderer->IsActiveAndEnabled())
            add(*renderer);
    // An inactive child is skipped with everything beneath it.
    for (const auto& child : object.Children())
        if (child->IsActiveSelf()) CollectDrawn(*child, add);
}

} // namespace

const std::vector<Rect>& BuildingsOnScreen::Areas(const std::vector<std::shared_ptr<Building>>& buildings,
                                                  const GridView& grid, const Camera& camera) {
    const auto same = [&] {
        return std::ranges::equal(buildings, _buildings,
                                  [](const auto& one, const Building* other) { return one.get() == other; });
    };
    const std::uint64_t rendererChanges = RenderQueue::RendererChanges();
    bool changed = false;
    // _found forces the first search: an empty town would otherwise compare equal to the empty
    // cache.
    if (!_found || rendererChanges != _rendererChanges || !same()) {
        _found = changed = true;
        _rendererChanges = rendererChanges;
        _buildings.clear();
        _drawn.clear();
        _ends.clear();
        for (const auto& building : buildings) {
            _buildings.push_back(building.get());
            if (const SceneObject* const view = grid.GetGridObjectView(*building))
                CollectDrawn(*view, [this](const Renderer& renderer) {
                    _drawn.push_back({&renderer, renderer.BoundsChanges()});
                });
            // Pushed even for a building without a view, so that _ends stays in step with the
            // buildings. Renderer counts of 2, 0 and 3 give the ends 2, 2 and 5, and the second
            // range is empty.
            _ends.push_back(_drawn.size());
        }
    }
    // Where it is still on its way, the areas are those it will show once there.
    const CameraOperator2DView& view = grid.CameraView();
    const Vec2 ahead = view.Destination() - view.CameraWorldPosition();
    const Affine toScreen = camera.WorldToScreen();
    changed = changed || toScreen != _toScreen || ahead != _ahead;
    // Runs through all renderers even once a change is known: a count left stale would force
    // needless work on the next call.
    for (Drawn& drawn : _drawn)
        if (const std::uint32_t now = drawn.renderer->BoundsChanges(); now != drawn.boundsChanges) {
            drawn.boundsChanges = now;
            changed = true;
        }
    if (!changed) return _areas;
    _toScreen = toScreen;
    _ahead = ahead;
    _areas.clear();
    std::size_t begin = 0;
    for (const std::size_t end : _ends) {
        std::optional<Rect> world;
        for (std::size_t each = begin; each < end; ++each) {
            const Rect bounds = _drawn[each].renderer->Bounds();
            world = world ? world->Union(bounds) : bounds;
        }
        begin = end;
        // A building that draws nothing leaves no entry, so an index into the result is not an
        // index into the buildings.
        if (!world) continue;
        // Moving the world back by what the camera has still to go gives the picture after
        // arrival: with the camera at x 4 bound for 10, a point at 12 is mapped as if at 6. The
        // corners are sorted again in case the mapping flips an axis.
        const Vec2 one = toScreen.Apply(world->min - ahead), other = toScreen.Apply(world->max - ahead);
        _areas.push_back(Rect{glm::min(one, other), glm::max(one, other)});
    }
    return _areas;
}

} // namespace Mevo
