/*
 * Records where its object has been and draws a ribbon through those points. Each late frame ages
 * the points, drops the expired ones and adds the current position if it moved; Bounds and Draw
 * then read what is left.
 */
#include "engine/graphics/scene/trail_renderer.h"

#include "engine/graphics/scene/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/time/frame_clock.h"
#include "engine/time/frame_demand.h"

#include <algorithm>

namespace Mevo {

// Without clearing, a trail enabled again elsewhere would stretch from its old place to the new
// one.
void TrailRenderer::OnDisabled() {
    Renderer::OnDisabled();
    Clear();
}

void TrailRenderer::OnLateFrame() {
    for (Point& point : _points) {
        point.age += FrameClock::Delta();
    }
    // For a positive _seconds this keeps the youth of the points left above zero in Draw.
    std::erase_if(_points, [this](const Point& point) { return point.age >= _seconds; });
    const Vec2 position = Object().Position();
    if (_points.empty() || _points.back().position != position) {
        _points.push_back({position});
    }
    InvalidateBounds();
    // A trail of one point shows nothing, and ageing it changes nothing.
    if (_points.size() > 1) FrameDemand::RequestNextFrame();
}

// Measured through the object's present transform, so a change of scale widens or narrows the
// whole ribbon at once.
float TrailRenderer::WorldHalfWidth() const {
    return glm::length(Object().LocalToWorld().ApplyToVector({_width / 2, 0}));
}

Rect TrailRenderer::Bounds() const {
    Rect bounds = Object().LocalToWorld().Apply(Rect{});
    for (const Point& point : _points) {
        bounds = bounds.Union({point.position, point.position});
    }
    return bounds.Grown(WorldHalfWidth());
}

void TrailRenderer::Draw(DrawList& list) {
    // The direction at a point runs from its previous to its next neighbour, or from the point
    // itself at either end. A point aged 0.5 of 2 seconds has youth 0.75, and so three quarters of
    // the width and opacity.
    const auto edge = [this](std::size_t index, float side) {
        const Vec2 along =
            _points[std::min(index + 1, _points.size() - 1)].position - _points[index > 0 ? index - 1 : 0].position;
        // The lower limit avoids dividing by zero where both neighbours share a position.
        const Vec2 across = Vec2(-along.y, along.x) / std::max(glm::length(along), 1e-6f);
        const float youth = 1 - _points[index].age / _seconds;
        return Vertex{.position = _points[index].position + across * side * youth * WorldHalfWidth(),
                      .color = {1, 1, 1, youth}};
    };
    Mesh ribbon;
    for (std::size_t i = 1; i < _points.size(); ++i) {
        ribbon.AddQuad({edge(i - 1, -1), edge(i, -1), edge(i, 1), edge(i - 1, 1)});
    }
    list.AddTriangles({}, ribbon.Vertices(), ribbon.Indices(), Affine(), _color);
}

} // namespace Mevo
