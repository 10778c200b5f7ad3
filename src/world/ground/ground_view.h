// Draws sea, grass and coast from the terrain's elements, by the recipe in art/README.md. The sea has no end.
#pragma once

#include "engine/graphics/mesh_renderer.h"
#include "game/grid/grid_array.h"
#include "values/element_type.h"

namespace Mevo {

class GroundView final : public Renderer {
public:
    explicit GroundView(const GridArray<ElementType>& elements);

    Rect Bounds() const override;
    void Draw(DrawList& list) override;

private:
    using Variants = std::array<const Sprite*, 4>;

    /// Four by four elements.
    struct GroundTile {
        bool hasWater = true;
        Mesh water;
        Mesh grass;
        Mesh coast;
    };

    GroundTile BuildTile(GridIndex tile, const GridArray<float>& heights) const;
    std::array<Vertex, 4> WaterQuad(GridIndex tile) const;
    void DrawWater(DrawList& list, GridIndex tile) const;

    Variants _water;
    Variants _grass;
    const Sprite& _coast;
    /// At the corners of the tiles.
    GridArray<float> _shelf;
    GridArray<GroundTile> _tiles;
};

} // namespace Mevo
