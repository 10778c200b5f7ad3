// A renderer that taps land on, as a canvas is: the event system asks those that are enabled, frontmost first, what
// lies under a point.
#pragma once

#include "engine/graphics/scene/renderer.h"

namespace Mevo {

class TapSurface : public Renderer {
public:
    /// Whether it answers for itself, rather than as a part of an outer one.
    virtual bool TakesTaps() const = 0;
    /// What catches a tap at this point of its space, or null.
    virtual SceneObject* HitTest(Vec2 point) const = 0;
};

} // namespace Mevo
