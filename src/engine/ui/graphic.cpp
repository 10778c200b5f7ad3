#include "engine/ui/graphic.h"

namespace Mevo {

bool Graphic::Catches(Vec2 point) const {
    return _raycastTarget && Contains(point);
}

bool Graphic::Contains(Vec2 point) const {
    // The bounds come first: a rectangle scaled to nothing has no local points.
    if (!Frame().WorldRect().Contains(point)) return false;
    return Frame().LocalRect().Contains(Object().WorldToLocal().Apply(point));
}

void Graphic::OnEnabled() {
    Frame().Parts.graphic = this;
    Frame().MarkLayoutDirty();
}

void Graphic::OnDisabled() {
    Frame().Parts.graphic = nullptr;
    Frame().MarkLayoutDirty();
}

} // namespace Mevo
