// A sprite shown in an interface rectangle; without a sprite, a rectangle of plain colour.
#pragma once

#include "engine/ui/graphic.h"

namespace Mevo {

struct Sprite;

enum class ImageType {
    /// Stretched over the rectangle.
    Simple,
    /// As large as fits in the rectangle without distortion.
    Fitted,
    /// In nine slices whose corners keep their size.
    Sliced,
    /// Filled from the left by `FillAmount`. A sprite with borders is sliced, so a bar keeps its round ends.
    Filled,
};

class Image : public Graphic {
public:
    explicit Image(const Mevo::Sprite* sprite = nullptr, ImageType type = ImageType::Simple)
        : _sprite(sprite), _type(type) {}

    /// The sprite must outlive its use here. A `Fitted` image without one shows nothing.
    const Mevo::Sprite* Sprite() const { return _sprite; }
    ImageType Type() const { return _type; }
    void SetSprite(const Mevo::Sprite* sprite);
    /// Gives the rectangle the sprite's own size.
    void SetNativeSize();

    float FillAmount() const { return _fillAmount; }
    /// Clamped to 0..1.
    void SetFillAmount(float amount);

    bool Grey() const { return _grey; }
    void SetGrey(bool grey);

    /// Whether its pivot is put on the nearest whole pixel of the screen: then a turned picture that only moves puts
    /// down the same pixels moved, which the drawing keeps, and a move of less than half a pixel changes nothing.
    bool OnWholePixels() const { return _onWholePixels; }
    void SetOnWholePixels(bool onWholePixels);

    float PreferredSize(Axis axis) const override;
    void Draw(DrawList& list, const GraphicLook& look) const override;
    bool Covers(Vec2 point) const override { return _sprite && Color().a > 0 && Contains(point); }

private:
    void DrawAnew(DrawList& list, const GraphicLook& look) const;

    const Mevo::Sprite* _sprite;
    ImageType _type;
    float _fillAmount = 1;
    bool _grey = false;
    bool _onWholePixels = false;
};

} // namespace Mevo
