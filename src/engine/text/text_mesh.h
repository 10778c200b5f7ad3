// Text that stands in the world, anchored on its object's position. It breaks lines only at line feeds.
#pragma once

#include "engine/graphics/scene/renderer.h"
#include "engine/text/text_layout.h"

#include <optional>
#include <string>

namespace Mevo {

enum class TextAlignment : std::uint8_t { Left, Center, Right };

class TextMesh : public Renderer {
public:
    explicit TextMesh(std::string text = {}, float fontSize = 24, const TextPaint& paint = {});

    const std::string& Text() const { return _text; }
    void SetText(std::string text);
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size);
    /// Which point of the block of text lies on the object's position.
    TextAnchor Anchor() const { return _anchor; }
    void SetAnchor(TextAnchor anchor);
    /// How the lines stand within the block.
    TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment);
    Mevo::Color Color() const { return _paint.color; }
    void SetColor(Mevo::Color color) { _paint.color = color; }
    const TextPaint& Paint() const { return _paint; }
    void SetPaint(const TextPaint& paint);

    Rect Bounds() const override;
    void Draw(DrawList& list) override;

private:
    const TextLayout& Layout() const;
    void InvalidateLayout();

    std::string _text;
    float _fontSize;
    TextAnchor _anchor = TextAnchor::MiddleCenter;
    TextAlignment _alignment = TextAlignment::Center;
    TextPaint _paint;
    mutable std::optional<TextLayout> _layout;
};

} // namespace Mevo
