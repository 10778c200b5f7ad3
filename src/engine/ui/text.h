// A text in an interface rectangle, and the effects that may sit beside it on its object.
#pragma once

#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Mevo {

class Shadow;

/// Lets taps through unless it is made a raycast target. Nothing is laid out until the text is drawn or measured.
class Text final : public Graphic {
public:
    explicit Text(std::string text = {}, const TextFormat& format = {});

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);

    const TextFormat& Format() const { return _format; }
    void SetFormat(const TextFormat& format);
    TextAnchor Alignment() const { return _format.anchor; }
    void SetAlignment(TextAnchor alignment);

    /// The lines as they are set in the rectangle now, in the object's own space.
    const TextLayout& Lines() const;

    /// The width on one line, and the height at the rectangle's width.
    float PreferredSize(Axis axis) const override;
    void Draw(DrawList& list, const GraphicLook& look) const override;
    /// Where its letters are.
    bool Covers(Vec2 point) const override;
    /// A line that does not wrap may reach out of the rectangle.
    Rect DrawnRect() const override;
    /// Its letters, once they are laid out in the rectangle as it stands.
    std::optional<Rect> HitArea() const override;
    /// Goes up whenever any text's lines are laid out anew or dropped.
    static std::uint64_t LinesChanges();

private:
    friend class Shadow;

    void Invalidate();
    /// An effect beside it was switched on or off.
    void EffectsChanged();

    std::string _text;
    TextFormat _format;

    /// The effects that are on, found when first needed.
    mutable std::optional<std::vector<const Shadow*>> _effects;

    mutable std::optional<TextLayout> _lines;
    mutable Rect _linesBox{};
    mutable std::optional<float> _preferredWidth;
    mutable std::optional<float> _preferredHeight;
    mutable float _widthOfPreferredHeight = 0;
};

/// A copy of the text beneath it, at a distance.
class Shadow : public Component {
public:
    explicit Shadow(Color color = {0, 0, 0, 0.5f}, Vec2 distance = {0, -2}) : _color(color), _distance(distance) {}

    const Color& EffectColor() const { return _color; }
    void SetEffectColor(const Color& color);
    Vec2 EffectDistance() const { return _distance; }
    void SetEffectDistance(Vec2 distance);

    virtual void ApplyTo(TextPaint& paint) const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Changed();

    Color _color;
    Vec2 _distance;
};

/// A border all round the glyphs, as wide as the longer side of its distance.
class Outline final : public Shadow {
public:
    explicit Outline(Color color = {0, 0, 0, 1}, Vec2 distance = {2, -2}) : Shadow(color, distance) {}

    void ApplyTo(TextPaint& paint) const override;
};

} // namespace Mevo
