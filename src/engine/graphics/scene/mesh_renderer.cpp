/*
 * Holds a checked mesh with its bounds in local space, which Bounds and Draw place in the world by
 * the object's current transform.
 */
#include "engine/graphics/scene/mesh_renderer.h"

#include "engine/scene/scene_object.h"

#include <algorithm>
#include <stdexcept>

namespace Mevo {

MeshRenderer::MeshRenderer(Mevo::Mesh mesh, const Sprite* sprite) : _sprite(sprite) {
    SetMesh(std::move(mesh));
}

void MeshRenderer::SetMesh(Mevo::Mesh mesh) {
    // Checked before anything is stored, so a mesh that is refused leaves the old one in place.
    if (std::ranges::any_of(mesh.Indices(),
                            [&](int index) { return index < 0 || index >= std::ssize(mesh.Vertices()); })) {
        throw std::out_of_range("The mesh has an index without a vertex.");
    }
    _mesh = std::move(mesh);
    // Starts from a real vertex, since starting from zero would stretch the bounds of a distant
    // mesh to the origin. An empty mesh gets a single point there.
    const Vec2 first = _mesh.Vertices().empty() ? Vec2(0) : _mesh.Vertices().front().position;
    _localBounds = Rect{first, first};
    for (const Vertex& vertex : _mesh.Vertices()) {
        _localBounds = _localBounds.Union({vertex.position, vertex.position});
    }
    InvalidateBounds();
}

Rect MeshRenderer::Bounds() const {
    return Object().LocalToWorld().Apply(_localBounds);
}

void MeshRenderer::Draw(DrawList& list) {
    const Affine& toWorld = Object().LocalToWorld();
    list.AddTriangles(_sprite != nullptr ? list.PaintFor(*_sprite, toWorld) : Paint(), _mesh, toWorld, _color);
}

} // namespace Mevo
