/*
 * Keeps the enabled cameras of an engine in a list and converts between world units and screen
 * pixels. The conversions read the screen size and the object's position at each call, so nothing
 * has to be refreshed when either changes.
 */
#include "engine/graphics/scene/camera.h"

#include "engine/engine.h"
#include "engine/graphics/scene/screen.h"
#include "engine/scene/scene_object.h"

#include <vector>

namespace Mevo {
namespace {

struct EnabledCameras {
    std::vector<Camera*> list;
};

} // namespace

// When the newest camera is disabled, the one enabled before it takes over.
Camera* Camera::Main() {
    const auto& cameras = Engine::State<EnabledCameras>().list;
    return cameras.empty() ? nullptr : cameras.back();
}

float Camera::PixelWidth() const {
    return Screen::Size().x;
}

float Camera::PixelHeight() const {
    return Screen::Size().y;
}

float Camera::Aspect() const {
    return PixelWidth() / PixelHeight();
}

Rect Camera::VisibleArea() const {
    return Rect{ScreenToWorldPoint(Vec2(0)), ScreenToWorldPoint(Screen::Size())};
}

Affine Camera::WorldToScreen() const {
    const float pixelsPerUnit = PixelHeight() / (2 * _orthographicSize);
    // The origin puts the object at the middle of the screen. At 1280 by 720 with a size of 360, a
    // unit is one pixel, and an object at (100, 0) gives the origin (540, 360), so that it lands
    // on (640, 360).
    return {{pixelsPerUnit, 0}, {0, pixelsPerUnit}, Screen::Size() / 2.0f - Object().Position() * pixelsPerUnit};
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
    return WorldToScreen().Apply(world);
}

// The inverse of WorldToScreen; the two must change together, since VisibleArea, and so culling,
// rests on this one.
Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
    return Object().Position() + (screen - Screen::Size() / 2.0f) * (2 * _orthographicSize) / PixelHeight();
}

Vec2 Camera::WorldToViewportPoint(Vec2 world) const {
    return WorldToScreenPoint(world) / Screen::Size();
}

void Camera::OnEnabled() {
    Engine::State<EnabledCameras>().list.push_back(this);
}

void Camera::OnDisabled() {
    std::erase(Engine::State<EnabledCameras>().list, this);
}

} // namespace Mevo
