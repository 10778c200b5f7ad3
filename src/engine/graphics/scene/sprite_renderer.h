// Shows a sprite with its pivot on the object's position. A negative scale mirrors it.
#pragma once

#include "engine/graphics/scene/renderer.h"
#include "engine/math/color.h"

namespace Mevo {

struct Sprite;

class SpriteRenderer : public Renderer {
public:
    explicit SpriteRenderer(const Mevo::Sprite* sprite = nullptr, int sortingLayer = 0, int sortingOrder = 0);

    /// May be null: nothing is shown. A sprite that changes in place is set again.
    const Mevo::Sprite* Sprite() const { return _sprite; }
    void SetSprite(const Mevo::Sprite* sprite);
    /// Multiplies the sprite's colours, after they were made grey.
    Mevo::Color Color() const { return _color; }
    void SetColor(Mevo::Color color);
    bool Grey() const { return _grey; }
    void SetGrey(bool grey);

    Rect Bounds() const override;
    void Draw(DrawList& list) override;
    bool MarksItsChanges() const override { return true; }

private:
    const Mevo::Sprite* _sprite;
    Mevo::Color _color{1, 1, 1, 1};
    bool _grey = false;
};

} // namespace Mevo
