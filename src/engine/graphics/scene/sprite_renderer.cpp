/*
 * Draws one sprite through its object's transform, and tells the queue when what it added before
 * is out of date. A new sprite may change the box, so it invalidates the bounds; colour and grey
 * leave the box alone and mark just the drawing.
 */
#include "engine/graphics/scene/sprite_renderer.h"

#include "engine/graphics/list/draw_list.h"
#include "engine/graphics/pictures/sprite.h"
#include "engine/scene/scene_object.h"

namespace Mevo {

SpriteRenderer::SpriteRenderer(const Mevo::Sprite* sprite, int sortingLayer, int sortingOrder) : _sprite(sprite) {
    SetSortingLayer(sortingLayer);
    SetSortingOrder(sortingOrder);
}

// Invalidates even for the same pointer, because the sprite behind it may have changed in place.
void SpriteRenderer::SetSprite(const Mevo::Sprite* sprite) {
    _sprite = sprite;
    InvalidateBounds();
}

void SpriteRenderer::SetColor(Mevo::Color color) {
    if (color.r != _color.r || color.g != _color.g || color.b != _color.b || color.a != _color.a) {
        MarkDrawingChanged();
    }
    _color = color;
}

void SpriteRenderer::SetGrey(bool grey) {
    if (grey != _grey) {
        MarkDrawingChanged();
    }
    _grey = grey;
}

Rect SpriteRenderer::Bounds() const {
    return Object().LocalToWorld().Apply(_sprite != nullptr ? _sprite->Bounds() : Rect{});
}

void SpriteRenderer::Draw(DrawList& list) {
    if (_sprite != nullptr) {
        list.AddSprite(*_sprite, Object().LocalToWorld(), _color, _grey);
    }
}

} // namespace Mevo
