/*
 * Builds the triangles of a mesh and renews its stamp with each construction from vertices or quad
 * added, while a move hands the stamp on with the triangles.
 */
#include "engine/graphics/list/mesh.h"

#include <atomic>
#include <utility>

namespace Mevo {
namespace {

std::uint64_t NewStamp() {
    static std::atomic<std::uint64_t> last{0};
    // Counts from 1, so zero stays free; relaxed order is enough for numbers that need only
    // differ.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

} // namespace

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<int> indices)
    : _vertices(std::move(vertices)), _indices(std::move(indices)), _stamp(NewStamp()) {}

Mesh::Mesh(Mesh&& other) noexcept
    : _vertices(std::move(other._vertices)),
      _indices(std::move(other._indices)),
      _stamp(std::exchange(other._stamp, 0)) {
    // Zero stands for an empty mesh, so what was moved from must really be empty.
    other._vertices.clear();
    other._indices.clear();
}

Mesh& Mesh::operator=(Mesh&& other) noexcept {
    if (this != &other) {
        _vertices = std::move(other._vertices);
        _indices = std::move(other._indices);
        _stamp = std::exchange(other._stamp, 0);
        other._vertices.clear();
        other._indices.clear();
    }
    return *this;
}

void Mesh::AddQuad(const std::array<Vertex, 4>& corners) {
    const auto first = static_cast<int>(_vertices.size());
    _vertices.insert(_vertices.end(), corners.begin(), corners.end());
    // With 4 vertices there already: 4, 5, 6 and 4, 6, 7.
    _indices.insert(_indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    _stamp = NewStamp();
}

} // namespace Mevo
