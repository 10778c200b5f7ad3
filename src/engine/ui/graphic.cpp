#include "engine/ui/graphic.h"

#include <cstring>

namespace Mevo {

namespace {

/// Bit for bit: a different zero or a not-a-number is not the same input. Only for floats without padding.
template <class T>
bool SameBits(const T& one, const T& other) {
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
    return std::memcmp(&one, &other, sizeof one) == 0;
}

} // namespace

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
}

void Graphic::OnDisabled() {
    Frame().Parts.graphic = nullptr;
    Frame().MarkLayoutDirty();
    Frame().MarkDrawingChanged();
}

} // namespace Mevo
