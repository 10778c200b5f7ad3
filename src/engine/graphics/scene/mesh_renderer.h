// Shows triangles, in plain colours or cut from a sprite's page. A mesh is culled as a whole: split a large one.
#pragma once

#include "engine/graphics/list/draw_list.h"
#include "engine/graphics/list/mesh.h"
#include "engine/graphics/scene/renderer.h"

namespace Mevo {

class MeshRenderer : public Renderer {
public:
    /// The mesh's texture coordinates point into the page of `sprite` (see Sprite::UvAt).
    explicit MeshRenderer(Mevo::Mesh mesh = {}, const Sprite* sprite = nullptr);

    const Mevo::Mesh& Mesh() const { return _mesh; }
    /// Throws std::out_of_range for an index without a vertex.
    void SetMesh(Mevo::Mesh mesh);
    Mevo::Color Color() const { return _color; }
    void SetColor(Mevo::Color color) { _color = color; }

    Rect Bounds() const override;
    void Draw(DrawList& list) override;

private:
    Mevo::Mesh _mesh;
    Rect _localBounds{};
    const Sprite* _sprite;
    Mevo::Color _color{1, 1, 1, 1};
};

} // namespace Mevo
