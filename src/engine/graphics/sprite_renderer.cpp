/*
 * Draws one sprite through its object's transform, sorted by the layer and order given at
 * construction.
 */
#include "engine/graphics/sprite_renderer.h"

#include "engine/graphics/draw_list.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/scene_object.h"

namespace Mevo {

SpriteRenderer::SpriteRenderer(const Mevo::Sprite* sprite, int sortingLayer, int sortingOrder) : _sprite(sprite) {
    SetSortingLayer(sortingLayer);
    SetSortingOrder(sortingOrder);
}

// Invalidates even when the pointer is the same, so setting a sprite again refreshes its box.
void SpriteRenderer::SetSprite(const Mevo::Sprite* sprite) {
    _sprite = sprite;
    InvalidateBounds();
}

Rect SpriteRenderer::Bounds() const {
    return Object().LocalToWorld().Apply(_sprite != nullptr ? _sprite->Bounds() : Rect{});
}

// Without a sprite nothing is added to the list.
void SpriteRenderer::Draw(DrawList& list) {
    if (_sprite != nullptr) {
        list.AddSprite(*_sprite, Object().LocalToWorld(), _color, _grey);
    }
}

} // namespace Mevo
