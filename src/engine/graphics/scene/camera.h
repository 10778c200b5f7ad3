// An orthographic view of the world, centred on its object. Screen points are pixels from the bottom left corner.
#pragma once

#include "engine/math/color.h"
#include "engine/math/geometry.h"
#include "engine/scene/component.h"

#include <cstdint>

namespace Mevo {

class Camera : public Component {
public:
    explicit Camera(float orthographicSize = 360) : _orthographicSize(orthographicSize) {}

    /// The camera that the world is drawn with: the one enabled last. Null when there is none.
    static Camera* Main();

    /// Half the visible height in world units.
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    /// One bit for each object layer that is shown.
    std::uint32_t CullingMask() const { return _cullingMask; }
    void SetCullingMask(std::uint32_t mask) { _cullingMask = mask; }
    Color BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(Color color) { _backgroundColor = color; }

    float PixelWidth() const;
    float PixelHeight() const;
    float Aspect() const;
    Rect VisibleArea() const;

    Affine WorldToScreen() const;
    Vec2 WorldToScreenPoint(Vec2 world) const;
    Vec2 ScreenToWorldPoint(Vec2 screen) const;
    /// The viewport runs from (0, 0) at the bottom left to (1, 1) at the top right.
    Vec2 WorldToViewportPoint(Vec2 world) const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    float _orthographicSize;
    std::uint32_t _cullingMask = ~0U;
    Color _backgroundColor{0, 0, 0, 1};
};

} // namespace Mevo
