/*
 * Holds triangles and draws them with their object's transform, either textured from a sprite or
 * in plain colour. SetMesh checks the mesh and works out its local box, which Bounds carries into
 * the world.
 */
#include "engine/graphics/mesh_renderer.h"

#include "engine/scene/scene_object.h"

#include <algorithm>
#include <stdexcept>

namespace Mevo {

void Mesh::AddQuad(const std::array<Vertex, 4>& corners) {
    const auto first = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), corners.begin(), corners.end());
    // Two triangles share the diagonal from the first corner to the third: after 4 vertices, the
    // indices added are 4, 5, 6 and 4, 6, 7.
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

MeshRenderer::MeshRenderer(Mevo::Mesh mesh, const Sprite* sprite) : _sprite(sprite) {
    SetMesh(std::move(mesh));
}

void MeshRenderer::SetMesh(Mevo::Mesh mesh) {
    // Checked before the move, so a mesh that is refused leaves the old one in place.
    if (std::ranges::any_of(mesh.indices, [&](int index) { return index < 0 || index >= std::ssize(mesh.vertices); })) {
        throw std::out_of_range("The mesh has an index without a vertex.");
    }
    _mesh = std::move(mesh);
    // The box grows from the first vertex, since starting at the origin would take that in too. An
    // empty mesh gets an empty box at the origin.
    const Vec2 first = _mesh.vertices.empty() ? Vec2(0) : _mesh.vertices.front().position;
    _localBounds = Rect{first, first};
    for (const Vertex& vertex : _mesh.vertices) {
        _localBounds = _localBounds.Union({vertex.position, vertex.position});
    }
    InvalidateBounds();
}

Rect MeshRenderer::Bounds() const {
    return Object().LocalToWorld().Apply(_localBounds);
}

void MeshRenderer::Draw(DrawList& list) {
    const Affine& toWorld = Object().LocalToWorld();
    list.AddTriangles(_sprite != nullptr ? list.PaintFor(*_sprite, toWorld) : Paint(), _mesh.vertices, _mesh.indices,
                      toWorld, _color);
}

} // namespace Mevo
