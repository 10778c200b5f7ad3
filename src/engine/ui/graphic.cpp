#include "engine/ui/graphic.h"

#include "engine/math/same_bits.h"

namespace Mevo {

void Graphic::SetColor(const Mevo::Color& color) {
    if (!SameBits(color, _color)) Frame().MarkDrawingChanged();
    _color = color;
}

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
    Frame().MarkDrawingChanged();
    // Whoever collects the texts and pictures beneath a rectangle collects them again.
    Frame().MarkPlacementChanged();
}

void Graphic::OnDisabled() {
    Frame().Parts.graphic = nullptr;
    Frame().MarkLayoutDirty();
    Frame().MarkDrawingChanged();
    Frame().MarkPlacementChanged();
}

} // namespace Mevo
