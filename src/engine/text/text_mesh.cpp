/*
 * Keeps a text with its format and paint, and lays it out around the object's origin only when
 * asked. Bounds and Draw both go through Layout, which builds the layout on first use and keeps
 * it. Setters that can move glyphs drop it. The object's transform is applied afterwards, so
 * moving the object leaves the layout valid.
 */
#include "engine/text/text_mesh.h"

#include "engine/scene/scene_object.h"

#include <cstdlib>

namespace Mevo {

TextMesh::TextMesh(std::string text, float fontSize, const TextPaint& paint)
    : _text(std::move(text)), _fontSize(fontSize), _paint(paint) {}

void TextMesh::SetText(std::string text) {
    if (text != _text) {
        _text = std::move(text);
        InvalidateLayout();
    }
}

void TextMesh::SetFontSize(float size) {
    _fontSize = size;
    InvalidateLayout();
}

void TextMesh::SetAnchor(TextAnchor anchor) {
    _anchor = anchor;
    InvalidateLayout();
}

void TextMesh::SetAlignment(TextAlignment alignment) {
    _alignment = alignment;
    InvalidateLayout();
}

void TextMesh::SetPaint(const TextPaint& paint) {
    _paint = paint;
    // Paint moves no glyph, so the layout stays; outline and shadow do change the bounds.
    InvalidateBounds();
}

Rect TextMesh::Bounds() const {
    const Rect& lines = Layout().Bounds();
    const float overhang = _fontSize / 2 + _paint.outlineWidth + glm::length(_paint.shadowOffset);
    return Object().LocalToWorld().Apply(lines.Grown(overhang));
}

void TextMesh::Draw(DrawList& list) {
    Layout().Draw(list, Object().LocalToWorld(), _paint);
}

const TextLayout& TextMesh::Layout() const {
    if (!_layout) {
        // The anchors of the top row are numbered like the alignments.
        const TextFormat format{.size = _fontSize, .anchor = static_cast<TextAnchor>(_alignment), .wrap = false};
        const Vec2 size = TextLayout::Measure(_text, format);
        const auto anchor = std::div(static_cast<int>(_anchor), 3);
        // With y upwards, UpperLeft gives (0, 2): a 100 by 40 block spans y from -40 to 0, its top
        // left on the origin.
        const Vec2 corner = -size * Vec2(anchor.rem, 2 - anchor.quot) / 2.0f;
        _layout.emplace(_text, format, Rect{corner, corner + size});
    }
    return *_layout;
}

void TextMesh::InvalidateLayout() {
    _layout.reset();
    InvalidateBounds();
}

} // namespace Mevo
