// Where the town's buildings are drawn on the screen, judged where the camera comes to rest.
#pragma once

#include "engine/math/geometry.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Mevo {

class Building;
class Camera;
class GridView;
class Renderer;

class BuildingsOnScreen {
public:
    /// Of each building whose view draws anything, in the order of `buildings`. Worked out again only once the list
    /// of buildings changed, a renderer anywhere came, went or moved under another parent, a renderer of theirs
    /// changed its bounds, or the camera's goal, its zoom or the window's size changed: else the last frame's.
    const std::vector<Rect>& Areas(const std::vector<std::shared_ptr<Building>>& buildings, const GridView& grid,
                                   const Camera& camera);

private:
    struct Drawn {
        const Renderer* renderer;
        std::uint32_t boundsChanges;
    };

    /// What the renderers were found from.
    std::vector<const Building*> _buildings;
    std::uint64_t _rendererChanges = 0;
    bool _found = false;
    /// Each building's renderers, one after another; `_ends` holds where each building's end.
    std::vector<Drawn> _drawn;
    std::vector<std::size_t> _ends;
    /// From the world to the screen, and how far the camera has still to go.
    Affine _toScreen;
    Vec2 _ahead{0};
    std::vector<Rect> _areas;
};

} // namespace Mevo
