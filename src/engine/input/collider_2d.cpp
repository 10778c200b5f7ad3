/*
 * Answers which enabled colliders lie under a world point by scanning a plain array of boxes, kept
 * beside the array of colliders. A change of transform, offset or shape drops the collider's own
 * cached box and notes its slot, and the next query reads the noted boxes again before it scans.
 * That query tests boxes only; OverlapPoint adds the exact test of the shape.
 */
#include "engine/input/collider_2d.h"

#include "engine/engine.h"
#include "engine/graphics/scene/renderer.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <utility>

namespace Mevo {

/// The enabled colliders' bounds side by side, by slot, with the slots of those that moved since they were read.
struct ColliderIndex {
    Registry<Collider2D> all;
    // The box at an index belongs to the collider at the same index, so both arrays grow and
    // shrink together.
    std::vector<Rect> bounds;
    std::vector<Collider2D*> colliders;
    /// A slot may stand twice, or for a collider since gone or read again.
    std::vector<int> moved;
    // Counts up with each enabling, so a larger stamp means enabled later.
    std::uint64_t enabled = 0;

    void Add(Collider2D& collider) {
        if (!all.Add(collider)) return;
        collider._enabledAs = ++enabled;
        collider._slot = static_cast<int>(colliders.size());
        colliders.push_back(&collider);
        bounds.emplace_back();
        // The flag can still be set from before a disabling, and Moved would then not note the new
        // slot.
        collider._moved = false;
        collider.Moved();
    }

    void Remove(Collider2D& collider) {
        all.Remove(collider);
        if (collider._slot < 0) return;
        const auto slot = static_cast<std::size_t>(collider._slot);
        // The last entry fills the gap, so the arrays stay dense without shifting: of slots 0, 1
        // and 2, removing 0 puts the collider of slot 2 into slot 0.
        Collider2D& last = *colliders.back();
        colliders[slot] = &last;
        bounds[slot] = bounds.back();
        last._slot = collider._slot;
        // A pending note names the slot it has just left, so it is entered again under the new
        // one.
        if (last._moved) moved.push_back(last._slot);
        colliders.pop_back();
        bounds.pop_back();
        collider._slot = -1;
    }

    void Update() {
        for (const int slot : moved) {
            if (static_cast<std::size_t>(slot) >= colliders.size()) continue;
            Collider2D& collider = *colliders[static_cast<std::size_t>(slot)];
            // Clearing the flag skips slots noted twice and lets the next move be noted again.
            if (!std::exchange(collider._moved, false)) continue;
            bounds[static_cast<std::size_t>(slot)] = collider.Bounds();
        }
        moved.clear();
    }
};

std::span<Collider2D* const> Collider2D::All() {
    return Engine::State<ColliderIndex>().all.Items();
}

void Collider2D::Under(Vec2 worldPoint, std::vector<const Collider2D*>& into) {
    ColliderIndex& index = Engine::State<ColliderIndex>();
    index.Update();
    into.clear();
    for (std::size_t slot = 0; slot < index.bounds.size(); ++slot) {
        if (index.bounds[slot].Contains(worldPoint)) into.push_back(index.colliders[slot]);
    }
    // Removals shuffle the slots, so the order of enabling has to come from the stamps.
    std::ranges::sort(into, {}, &Collider2D::_enabledAs);
}

void Collider2D::Moved() {
    _bounds.reset();
    if (_slot >= 0 && !std::exchange(_moved, true)) Engine::State<ColliderIndex>().moved.push_back(_slot);
}

void Collider2D::SetOffset(Vec2 offset) {
    _offset = offset;
    Moved();
}

void Collider2D::SetShapeBounds(const Rect& bounds) {
    _shapeBounds = bounds;
    Moved();
}

Rect Collider2D::Bounds() const {
    // Worked out on demand and kept until Moved resets it.
    if (!_bounds) _bounds = Object().LocalToWorld().Apply(Rect{_shapeBounds.min + _offset, _shapeBounds.max + _offset});
    return *_bounds;
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    // The bounds come first: a shape scaled to nothing has no local points.
    if (!Bounds().Contains(worldPoint)) return false;
    // The shape is stored without its offset, so the offset comes off once the point is in the
    // object's space.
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
    Engine::State<ColliderIndex>().Add(*this);
}

void Collider2D::OnDisabled() {
    Engine::State<ColliderIndex>().Remove(*this);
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
    // An empty path gets a box of no size at zero, and ShapeContains finds no edge to cross in it.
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
        // Skips edges that do not span the point's height. Level edges are among them, so the
        // division below never has a zero divisor.
        if ((from.y > point.y) == (to.y > point.y)) continue;
        // For the edge from (0, 0) to (4, 4) and the point (1, 2), the crossing lies at x = 2,
        // right of the point, so it counts.
        if (point.x < from.x + (to.x - from.x) * (point.y - from.y) / (to.y - from.y)) inside = !inside;
    }
    return inside;
}

} // namespace Mevo
