#include "engine/input/collider_2d.h"

#include "engine/engine.h"
#include "engine/graphics/scene/renderer.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"

namespace Mevo {

namespace {

struct EnabledColliders {
    Registry<Collider2D> all;
};

} // namespace

std::span<Collider2D* const> Collider2D::All() {
    return Engine::State<EnabledColliders>().all.Items();
}

void Collider2D::SetOffset(Vec2 offset) {
    _offset = offset;
    _bounds.reset();
}

void Collider2D::SetShapeBounds(const Rect& bounds) {
    _shapeBounds = bounds;
    _bounds.reset();
}

Rect Collider2D::Bounds() const {
    if (!_bounds) _bounds = Object().LocalToWorld().Apply(Rect{_shapeBounds.min + _offset, _shapeBounds.max + _offset});
    return *_bounds;
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    // The bounds come first: a shape scaled to nothing has no local points.
    if (!Bounds().Contains(worldPoint)) return false;
    const Vec2 point = Object().WorldToLocal().Apply(worldPoint) - _offset;
    return _shapeBounds.Contains(point) && ShapeContains(point);
}

void Collider2D::SetRenderer(Renderer* renderer) {
    _renderer = renderer;
}

std::uint64_t Collider2D::SortKey() const {
    const Renderer* const renderer = _renderer ? _renderer.Get() : Object().Get<Renderer>();
    return renderer ? renderer->SortKey() : 0;
}

void Collider2D::OnEnabled() {
    Engine::State<EnabledColliders>().all.Add(*this);
}

void Collider2D::OnDisabled() {
    Engine::State<EnabledColliders>().all.Remove(*this);
}

BoxCollider2D::BoxCollider2D(Vec2 size, Vec2 offset) {
    SetSize(size);
    SetOffset(offset);
}

void BoxCollider2D::SetSize(Vec2 size) {
    SetShapeBounds({-size / 2.0f, size / 2.0f});
}

PolygonCollider2D::PolygonCollider2D(std::vector<Vec2> path) {
    SetPath(std::move(path));
}

void PolygonCollider2D::SetPath(std::vector<Vec2> path) {
    _path = std::move(path);
    Vec2 min = _path.empty() ? Vec2(0) : _path.front();
    Vec2 max = min;
    for (const Vec2 corner : _path) {
        min = glm::min(min, corner);
        max = glm::max(max, corner);
    }
    SetShapeBounds({min, max});
}

bool PolygonCollider2D::ShapeContains(Vec2 point) const {
    // Inside when a ray to the right crosses an odd number of edges.
    bool inside = false;
    for (std::size_t i = 0; i < _path.size(); ++i) {
        const Vec2 from = _path[i];
        const Vec2 to = _path[(i + 1) % _path.size()];
        if ((from.y > point.y) == (to.y > point.y)) continue;
        if (point.x < from.x + (to.x - from.x) * (point.y - from.y) / (to.y - from.y)) inside = !inside;
    }
    return inside;
}

} // namespace Mevo
