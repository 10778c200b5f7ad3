#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

namespace Mevo {

namespace {

std::uint64_t linesChanges = 0;

Color Greyed(Color color) {
    const float brightness = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
    return {brightness, brightness, brightness, color.a};
}

} // namespace

Text::Text(std::string text, const TextFormat& format) : _text(std::move(text)), _format(format) {
    SetRaycastTarget(false);
}

bool Text::Covers(Vec2 point) const {
    return !_text.empty() && Color().a > 0 && Lines().Bounds().Contains(Object().WorldToLocal().Apply(point));
}

Rect Text::DrawnRect() const {
    // Wrapped lines keep to the rectangle's width; only a single line is laid out to learn how far it reaches.
    const Rect rect = Frame().WorldRect();
    return _text.empty() || _format.wrap ? rect : rect.Union(Object().LocalToWorld().Apply(Lines().Bounds()));
}

void Text::SetText(std::string text) {
    if (text == _text) return;
    const bool shows = !text.empty(), showed = !_text.empty();
    _text = std::move(text);
    Invalidate();
    // An empty text stands for nothing on the screen, so what is measured from what shows is measured again.
    if (shows != showed) Frame().MarkPlacementChanged();
}

void Text::SetFormat(const TextFormat& format) {
    if (format == _format) return;
    _format = format;
    Invalidate();
}

void Text::SetAlignment(TextAnchor alignment) {
    TextFormat format = _format;
    format.anchor = alignment;
    SetFormat(format);
}

std::uint64_t Text::LinesChanges() {
    return linesChanges;
}

std::optional<Rect> Text::HitArea() const {
    const Rect rect = Frame().WorldRect();
    if (_text.empty()) return rect;
    if (!_lines || _linesBox != Frame().LocalRect()) return std::nullopt;
    const Rect letters = Object().LocalToWorld().Apply(_lines->Bounds());
    // Covers takes the point back into the text's own space, which may round it across the edge.
    const Vec2 size = glm::abs(letters.Size());
    return rect.Union(letters.Grown(1e-3f * (size.x + size.y) + 1e-3f));
}

void Text::Invalidate() {
    DrawingChanged();
    ++linesChanges;
    _lines.reset();
    _preferredWidth.reset();
    _preferredHeight.reset();
    Frame().MarkLayoutDirty();
}

const TextLayout& Text::Lines() const {
    const Rect box = Frame().LocalRect();
    if (!_lines || box != _linesBox) {
        _lines.emplace(_text, _format, box);
        ++linesChanges;
        DrawingChanged();
    }
    _linesBox = box;
    return *_lines;
}

float Text::PreferredSize(Axis axis) const {
    // Rounded up, so that a box of just this size never wraps or shrinks the text.
    if (axis == Axis::Horizontal) {
        if (!_preferredWidth) _preferredWidth = std::ceil(TextLayout::Measure(_text, _format).x + 0.01f);
        return *_preferredWidth;
    }
    const float width = Frame().Size().x;
    if (!_preferredHeight || width != _widthOfPreferredHeight)
        _preferredHeight = std::ceil(TextLayout::Measure(_text, _format, width).y + 0.01f);
    _widthOfPreferredHeight = width;
    return *_preferredHeight;
}

void Text::EffectsChanged() {
    _effects.reset();
    DrawingChanged();
}

void Text::Draw(DrawList& list, const GraphicLook& look) const {
    if (_text.empty() || Color().a <= 0) {
        DrawAlike();
        return;
    }
    if (!_effects) {
        _effects.emplace();
        for (const auto& component : Object().Components()) {
            const auto* const effect = dynamic_cast<const Shadow*>(component.get());
            if (effect && effect->IsActiveAndEnabled()) _effects->push_back(effect);
        }
    }
    TextPaint paint{.color = look.Shade(Color())};
    for (const Shadow* effect : *_effects) effect->ApplyTo(paint);
    if (look.grey) {
        paint.color = Greyed(paint.color);
        paint.outlineColor = Greyed(paint.outlineColor);
    }
    DrawAlike();
    // Text drawn while it grows or shrinks is set otherwise once it stops.
    if (!Lines().Draw(list, Object().LocalToWorld(), paint)) DrawingChanged();
}

void Shadow::SetEffectColor(const Color& color) {
    _color = color;
    Changed();
}

void Shadow::SetEffectDistance(Vec2 distance) {
    _distance = distance;
    Changed();
}

void Shadow::OnEnabled() {
    Changed();
}

void Shadow::OnDisabled() {
    Changed();
}

void Shadow::Changed() {
    if (Text* const text = Object().Get<Text>()) text->EffectsChanged();
}

void Shadow::ApplyTo(TextPaint& paint) const {
    paint.shadowColor = _color;
    paint.shadowOffset = _distance;
}

void Outline::ApplyTo(TextPaint& paint) const {
    paint.outlineColor = EffectColor();
    paint.outlineWidth = std::max(std::abs(EffectDistance().x), std::abs(EffectDistance().y));
}

} // namespace Mevo
