// Tints the ground with one colour for each grid element. Only the elements in view are drawn.
#pragma once

#include "engine/graphics/list/mesh.h"
#include "engine/graphics/scene/renderer.h"
#include "engine/math/color.h"
#include "game/grid/grid_array.h"
#include "world/grid/grid_matrix.h"

namespace Mevo {

struct Sprite;

class GridOverlayView final : public Renderer {
public:
    static constexpr Color TransparentElementColor{1, 1, 1, 0};

    /// The tile is a square in grid space.
    explicit GridOverlayView(const Sprite& tile);

    void Init(GridSize size);
    void SetVisible(bool visible) { SetEnabled(visible); }
    void SetColor(GridIndex index, Color color);
    Color GetColor(GridIndex index) const { return _colors.ValueOr(index, TransparentElementColor); }

    Rect Bounds() const override;
    void Draw(DrawList& list) override;

private:
    /// Of this many elements each way: what is in view is drawn a piece at a time, each only made anew when one of
    /// its colours changes.
    static constexpr int PieceSide = 8;
    struct Piece {
        Mesh mesh;
        bool stale = true;
    };

    void Build(Piece& piece, GridIndex first, bool cutFromFirst) const;

    const Sprite& _tile;
    GridMatrix _matrix;
    GridArray<Color> _colors;
    GridArray<Piece> _pieces;
    /// How the pieces' quads are cut into triangles, which depends on how the view turns them.
    bool _cutFromFirst = false;
};

} // namespace Mevo
