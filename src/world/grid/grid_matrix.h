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

    /// Visits every element that reaches into the area, inside the grid or not.
    template <class Visit>
    void ForEachElementIn(const Rect& area, Visit visit) const {
        // A diamond's place on screen is a column, V - U, and a row, V + U, which are both even or both odd.
        const Vec2i first = Vec2i(glm::floor(area.min * 2.0f / _elementSize)) - Vec2i(0, 1);
        const Vec2i last = Vec2i(glm::floor(area.max * 2.0f / _elementSize)) + Vec2i(1, 0);
        for (int row = first.y; row <= last.y; ++row)
            for (int column = first.x + ((first.x + row) & 1); column <= last.x; column += 2)
                visit(GridIndex((row - column) / 2, (row + column) / 2));
    }

private:
    Vec2 _elementSize;
    Affine _toLocal;
};

} // namespace Mevo
