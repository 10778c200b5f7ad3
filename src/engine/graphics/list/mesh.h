// Triangles by their corners, for drawing.
#pragma once

#include "engine/math/color.h"
#include "engine/math/geometry.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Mevo {

struct Vertex {
    Vec2 position{};
    /// (0, 0) is the texture's top left corner, (1, 1) its bottom right.
    Vec2 uv{};
    Color color{1, 1, 1, 1};
};

/// Whatever changes a mesh gives it a new stamp, never given before; a copy keeps it. Two meshes with the same stamp
/// therefore hold the same triangles, which the draw list need not compare to know it.
class Mesh {
public:
    Mesh() = default;
    /// Three indices for each triangle.
    Mesh(std::vector<Vertex> vertices, std::vector<int> indices);
    Mesh(const Mesh&) = default;
    Mesh& operator=(const Mesh&) = default;
    Mesh(Mesh&& other) noexcept;
    Mesh& operator=(Mesh&& other) noexcept;
    ~Mesh() = default;

    const std::vector<Vertex>& Vertices() const { return _vertices; }
    const std::vector<int>& Indices() const { return _indices; }
    /// The corners go round the quad.
    void AddQuad(const std::array<Vertex, 4>& corners);
    /// Zero for an empty mesh that nothing has changed.
    std::uint64_t Stamp() const { return _stamp; }

private:
    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
    std::uint64_t _stamp = 0;
};

} // namespace Mevo
