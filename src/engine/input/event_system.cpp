/*
 * Runs the input module whenever the input queue reports that a frame's input is ready, and finds
 * the object under a screen point for it. Canvases are asked by falling sort key, and raycasters
 * only when no canvas was hit.
 */
#include "engine/input/event_system.h"

#include "engine/engine.h"
#include "engine/graphics/scene/camera.h"
#include "engine/graphics/scene/screen.h"
#include "engine/input/physics_2d_raycaster.h"
#include "engine/input/tap_surface.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Mevo {

EventSystem::EventSystem() {
    Input::UpdatedEvent().Subscribe(this, [this] { _inputModule.Process(); });
}

EventSystem& EventSystem::Current() {
    return Engine::State<EventSystem>();
}

RaycastResult EventSystem::Raycast(Vec2 screenPoint) const {
    std::vector<TapSurface*> frontToBack = _canvases;
    std::ranges::sort(frontToBack, std::greater{}, &TapSurface::SortKey);
    const Camera* const camera = Camera::Main();
    for (const TapSurface* canvas : frontToBack) {
        const bool inWorld = canvas->Space() == RenderSpace::World;
        const bool shown = !inWorld || (camera && canvas->Object().IsInMask(camera->CullingMask()));
        if (!shown || !canvas->TakesTaps()) continue;
        // A world canvas gets this far only when there is a camera, so the pointer is not null
        // here.
        const Vec2 point = inWorld ? camera->ScreenToWorldPoint(screenPoint) : screenPoint;
        if (SceneObject* const hit = canvas->HitTest(point)) return {hit, point};
    }
    // Raycasters are asked in the order they were added, and the first with a hit decides.
    for (const Physics2DRaycaster* raycaster : _raycasters)
        if (const auto hits = raycaster->Raycast(screenPoint); !hits.empty()) return hits.front();
    return {};
}

int EventSystem::PixelDragThreshold() const {
    // A density of zero or less counts as 96, which gives 96 * 7 / 72 = 9.33, rounded to 9 pixels.
    const float dpi = Screen::Dpi() > 0 ? Screen::Dpi() : 96;
    return _pixelDragThreshold.value_or(static_cast<int>(std::nearbyint(dpi * (7.0f / 72))));
}

} // namespace Mevo
