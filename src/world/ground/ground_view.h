// Draws sea, grass and coast from the terrain's elements, by the recipe in art/README.md. The sea has no end.
#pragma once

#include "engine/graphics/list/draw_list.h"
#include "engine/graphics/scene/mesh_renderer.h"
#include "game/grid/grid_array.h"
#include "values/element_type.h"

#include <cstdint>
#include <memory>
#include <vector>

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

    /// What the island's ground is built from: its elements, and where on their pages its pictures lie.
    struct Recipe {
        GridArray<ElementType> elements;
        std::vector<Vec2> placings;

        bool operator==(const Recipe&) const = default;
    };

    /// What is worked out once for the island, and kept while its recipe stays the same, since every start of a
    /// town shows the same island.
    struct IslandGround {
        /// At the corners of the tiles.
        GridArray<float> shelf;
        GridArray<GroundTile> tiles;
    };

    /// One call that Draw makes: a tile's mesh of the island, or else a quad of the open sea.
    struct Call {
        Paint paint;
        const Mesh* mesh = nullptr;
        std::array<Vertex, 4> quad{};
    };
    /// Bit for bit.
    static bool SameCall(const Call& one, const Call& other);
    /// The calls for one view, in their order: while the view and the ground's placing stay as they were, Draw makes
    /// them again without going through the tiles in sight or working out the open sea's quads.
    struct Calls {
        Rect visible;
        Affine view;
        Affine toWorld;
        std::vector<Call> calls;
        bool known = false;
        /// What the calls added to the list, added again as it stands while the list takes it as it was, and what
        /// of their pictures' textures it was made from.
        RecordedQuads added;
        std::vector<std::uint64_t> textures;
    };

    /// Whether the calls' pictures are the textures that what they added was made from.
    bool SameTextures() const;

    void Plan(const DrawList& list, const Affine& toWorld);
    Recipe RecipeFor(const GridArray<ElementType>& elements) const;
    IslandGround Build(const GridArray<ElementType>& elements) const;
    GroundTile BuildTile(GridIndex tile, const GridArray<float>& heights, const GridArray<float>& shelf) const;
    std::array<Vertex, 4> WaterQuad(GridIndex tile, const GridArray<float>& shelf) const;
    void PlanWater(const DrawList& list, GridIndex tile);

    Variants _water;
    Variants _grass;
    const Sprite& _coast;
    std::shared_ptr<const IslandGround> _island;
    Calls _drawn;
    /// The calls of the view before, kept for their room and to be compared with.
    std::vector<Call> _lastCalls;
};

} // namespace Mevo
