// The order in which the world is drawn, and the object layers by which the camera and the raycaster select.
#pragma once

#include <cstdint>

namespace Mevo {

namespace SortingLayers {
/// GridObjects holds the buildings, the agents, the signs and the scenery.
enum : int { Ground, GridOverlay, Roads, GridObjects, Preview, Overlays };
} // namespace SortingLayers

inline constexpr int DefaultLayer = 0;
/// What the player can hide to see the land beneath.
inline constexpr int GridObjectsLayer = 8;
inline constexpr std::uint32_t GridObjectsMask = 1U << GridObjectsLayer;
/// The signs of land for sale. A popup that locks the world keeps taps from these and from the grid objects.
inline constexpr int ExpansionsLayer = 9;
inline constexpr std::uint32_t ExpansionsMask = 1U << ExpansionsLayer;

} // namespace Mevo
