// A ribbon behind a moving object that narrows and fades with age. Works in the world and in a canvas.
#pragma once

#include "engine/graphics/scene/renderer.h"
#include "engine/math/color.h"

#include <vector>

namespace Mevo {

class TrailRenderer : public Renderer {
public:
    /// The width is in the object's own units.
    TrailRenderer(float seconds, float width, Color color) : _seconds(seconds), _width(width), _color(color) {}

    void Clear() { _points.clear(); }
    int PointCount() const { return static_cast<int>(_points.size()); }

    Rect Bounds() const override;
    void Draw(DrawList& list) override;

protected:
    void OnDisabled() override;
    void OnLateFrame() override;

private:
    struct Point {
        Vec2 position;
        float age = 0;
    };

    float WorldHalfWidth() const;

    float _seconds;
    float _width;
    Color _color;
    /// In the world, oldest first.
    std::vector<Point> _points;
};

} // namespace Mevo
