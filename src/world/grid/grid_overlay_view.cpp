/*
 * Keeps a colour for each grid element and draws the tinted ones from meshes that cover square
 * pieces of the grid. SetColor only marks a piece as stale; Draw rebuilds it when it next comes
 * into view, so many changes between two frames cost one build. Init must give the size first,
 * since colours for indices outside the array are dropped.
 */
#include "world/grid/grid_overlay_view.h"

#include "engine/graphics/list/draw_list.h"
#include "engine/graphics/pictures/sprite.h"
#include "engine/scene/scene_object.h"
#include "world/layers.h"

#include <array>
#include <utility>

namespace Mevo {

GridOverlayView::GridOverlayView(const Sprite& tile) : _tile(tile) {
    SetSortingLayer(SortingLayers::GridOverlay);
}

void GridOverlayView::Init(GridSize size) {
    _colors = GridArray<Color>(size, TransparentElementColor);
    // Rounded up so that a partial piece covers the rest: 20 elements need (20 + 7) / 8 = 3
    // pieces.
    _pieces = GridArray<Piece>({(size.U + PieceSide - 1) / PieceSide, (size.V + PieceSide - 1) / PieceSide});
    InvalidateBounds();
}

void GridOverlayView::SetColor(GridIndex index, Color color) {
    if (!_colors.Contains(index) || _colors[index] == color) return;
    _colors[index] = color;
    _pieces[{index.U / PieceSide, index.V / PieceSide}].stale = true;
}

Rect GridOverlayView::Bounds() const {
    const GridSize size = _colors.Size();
    return (Object().LocalToWorld() * _matrix.ToLocal()).Apply(Rect{{0, 0}, Vec2(size.U, size.V)});
}

void GridOverlayView::Build(Piece& piece, GridIndex first, bool cutFromFirst) const {
    piece = {};
    for (const GridIndex index : GridArea(first, {PieceSide, PieceSide})) {
        const Color color = GetColor(index);
        // Also skips places where an edge piece reaches past the grid, as GetColor returns the
        // transparent colour there.
        if (ToPixel(color).a == 0) continue;
        const Vec2 low(index.U, index.V);
        const Vec2 high = low + 1.0f;
        const std::array corners{
            Vertex{low, _tile.uvMin, color}, Vertex{{high.x, low.y}, {_tile.uvMax.x, _tile.uvMin.y}, color},
            Vertex{high, _tile.uvMax, color}, Vertex{{low.x, high.y}, {_tile.uvMin.x, _tile.uvMax.y}, color}};
        // As a quad of its own would be cut.
        piece.mesh.AddQuad(cutFromFirst ? corners : std::array{corners[3], corners[0], corners[1], corners[2]});
    }
    piece.stale = false;
}

void GridOverlayView::Draw(DrawList& list) {
    const Affine gridToWorld = Object().LocalToWorld() * _matrix.ToLocal();
    // The screen's y runs down.
    const Vec2 diagonal = gridToWorld.ApplyToVector({1, 1});
    // An unturned view takes (1, 1) to (0, 50); the product is 0, so the quads start from their
    // last corner.
    const bool cutFromFirst = diagonal.x * diagonal.y < 0;
    if (std::exchange(_cutFromFirst, cutFromFirst) != cutFromFirst) {
        for (const GridIndex index : GridArea({0, 0}, _pieces.Size())) _pieces[index].stale = true;
    }
    const Paint paint = list.PaintFor(_tile, Object().LocalToWorld());
    // One element of this matrix is a whole piece, 800 by 400, so the visit yields piece indices.
    const GridMatrix pieces(GridElementSize * float(PieceSide));
    pieces.ForEachElementIn(Object().WorldToLocal().Apply(list.VisibleArea()), [&](GridIndex index) {
        if (!_pieces.Contains(index)) return;
        Piece& piece = _pieces[index];
        if (piece.stale) Build(piece, {index.U * PieceSide, index.V * PieceSide}, cutFromFirst);
        if (!piece.mesh.Indices().empty()) list.AddTriangles(paint, piece.mesh, gridToWorld);
    });
}

} // namespace Mevo
