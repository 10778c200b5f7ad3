#include "world/grid/grid_overlay_view.h"

#include "engine/graphics/draw_list.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/scene_object.h"
#include "world/layers.h"

namespace Mevo {

GridOverlayView::GridOverlayView(const Sprite& tile) : _tile(tile) {
    SetSortingLayer(SortingLayers::GridOverlay);
}

void GridOverlayView::Init(GridSize size) {
    _colors = GridArray<Color>(size, TransparentElementColor);
    InvalidateBounds();
}

void GridOverlayView::SetColor(GridIndex index, Color color) {
    if (_colors.Contains(index)) _colors[index] = color;
}

Rect GridOverlayView::Bounds() const {
    const GridSize size = _colors.Size();
    return (Object().LocalToWorld() * _matrix.ToLocal()).Apply(Rect{{0, 0}, Vec2(size.U, size.V)});
}

void GridOverlayView::Draw(DrawList& list) {
    const Affine gridToWorld = Object().LocalToWorld() * _matrix.ToLocal();
    const Paint paint = list.PaintFor(_tile, Object().LocalToWorld());
    _matrix.ForEachElementIn(Object().WorldToLocal().Apply(list.VisibleArea()), [&](GridIndex index) {
        const Color color = GetColor(index);
        if (color.a == 0) return;
        const Rect element = Rect::FromSize(Vec2(index.U, index.V), {1, 1});
        list.AddQuad(paint, element, _tile.uvMin, _tile.uvMax, gridToWorld, color);
    });
}

} // namespace Mevo
