// The order in which the world is drawn, and the object layers by which the camera and the raycaster select.
#pragma once

#include <cstdint>

namespace Mevo {

namespace SortingLayers {
/// GridObjects holds the buildings, the agents, the signs and the scenery.
enum : int { Ground, GridOverlay, Roads, GridObjects, Preview, Overlays };
} // namespace SortingLayers

/// What the player can hide to see the land beneath.
inline constexpr int GridObjectsLayer = 8;
inline constexpr std::uint32_t GridObjectsMask = 1U << GridObjectsLayer;

} // namespace Mevo
