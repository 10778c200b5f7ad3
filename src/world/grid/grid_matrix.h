// Converts between the isometric grid and flat positions: U runs to the upper left, V to the upper right.
#pragma once

#include "engine/math/geometry.h"
#include "values/grid.h"

namespace Mevo {

/// The width and height of one element's diamond, as all the art is drawn.
inline const Vec2 GridElementSize{100, 50};

class GridMatrix {
public:
    explicit GridMatrix(Vec2 elementSize = GridElementSize)
        : _elementSize(elementSize), _toLocal{Vec2(-elementSize.x, elementSize.y) / 2.0f, elementSize / 2.0f} {}

    const Affine& ToLocal() const { return _toLocal; }
    Vec2 Transform(float u, float v) const { return _toLocal.Apply(Vec2(u, v)); }
    Vec2 Transform(GridPoint point) const { return Transform(point.U, point.V); }
    Vec2 Transform(GridIndex index) const { return Transform(GridPoint(index)); }

    GridPoint Invert(Vec2 local) const {
        const Vec2 elements = local / _elementSize;
        return {elements.y - elements.x, elements.y + elements.x};
    }

private:
    Vec2 _elementSize;
    Affine _toLocal;
};

} // namespace Mevo
