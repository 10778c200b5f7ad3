/*
 * Finds the colliders under a screen point for the event system, which it joins when enabled and
 * leaves when disabled. Raycast takes the point into the world, then narrows the candidates by
 * shape and layer.
 */
#include "engine/input/physics_2d_raycaster.h"

#include "engine/graphics/scene/camera.h"
#include "engine/input/collider_2d.h"
#include "engine/input/event_system.h"

#include <algorithm>

namespace Mevo {

std::vector<RaycastResult> Physics2DRaycaster::Raycast(Vec2 screenPoint) const {
    const Vec2 point = _camera.ScreenToWorldPoint(screenPoint);
    // A layer needs its bit in both masks: 0b0110 and 0b0011 leave 0b0010.
    const std::uint32_t layers = _eventMask & _camera.CullingMask();
    std::vector<const Collider2D*> touched;
    Collider2D::Under(point, touched);
    std::erase_if(touched, [&](const Collider2D* collider) {
        return !collider->OverlapPoint(point) || !collider->Object().IsInMask(layers);
    });
    std::ranges::stable_sort(touched, {}, &Collider2D::SortKey);

    std::vector<RaycastResult> hits;
    // Read backwards, so the greatest sort key comes first.
    for (auto collider = touched.rbegin(); collider != touched.rend(); ++collider)
        hits.push_back({&(*collider)->Object(), point});
    return hits;
}

void Physics2DRaycaster::OnEnabled() {
    EventSystem::Current().Add(*this);
}

void Physics2DRaycaster::OnDisabled() {
    EventSystem::Current().Remove(*this);
}

} // namespace Mevo
