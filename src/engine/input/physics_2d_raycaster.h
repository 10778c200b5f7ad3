// Lets pointer events reach the world's colliders, as seen through a camera.
#pragma once

#include "engine/input/pointer_events.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <vector>

namespace Mevo {

class Camera;

class Physics2DRaycaster final : public Component {
public:
    static constexpr std::uint32_t EveryLayer = ~0U;

    explicit Physics2DRaycaster(Camera& camera) : _camera(camera) {}

    /// One bit for each object layer that can be hit; the camera must show the layer too.
    std::uint32_t EventMask() const { return _eventMask; }
    void SetEventMask(std::uint32_t mask) { _eventMask = mask; }

    /// Every collider under the point, frontmost first.
    std::vector<RaycastResult> Raycast(Vec2 screenPoint) const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Camera& _camera;
    std::uint32_t _eventMask = EveryLayer;
};

} // namespace Mevo
