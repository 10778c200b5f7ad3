/*
 * Draws a sprite or a plain rectangle into the object's local rectangle, by image type. The
 * setters compare old and new values and mark the drawing changed only on a difference, which lets
 * Draw declare its output repeatable.
 */
#include "engine/ui/image.h"

#include "engine/graphics/list/draw_list.h"
#include "engine/graphics/pictures/sprite.h"

#include <algorithm>

namespace Mevo {

namespace {

// Full height, cut from the right: a share of 0.25 leaves 50 of a width of 200.
Rect LeftPart(const Rect& whole, float share) {
    return Rect{whole.min, whole.min + whole.Size() * Vec2(share, 1)};
}

Rect FitInside(const Rect& room, Vec2 size) {
    // The smaller ratio wins, so the whole picture fits: 100 by 50 in a room of 200 by 200 scales
    // by 2, to 200 by 100.
    const Vec2 half = size * std::min(room.Size().x / size.x, room.Size().y / size.y) / 2.0f;
    return Rect{room.Centre() - half, room.Centre() + half};
}

} // namespace

void Image::SetSprite(const Mevo::Sprite* sprite) {
    // Compared before `_sprite` is replaced. Equal sizes leave PreferredSize as it was, so
    // swapping such sprites costs no new layout.
    const bool sameSize = _sprite && sprite && _sprite->size == sprite->size;
    if (sprite != _sprite) DrawingChanged();
    _sprite = sprite;
    if (!sameSize) Frame().MarkLayoutDirty();
}

void Image::SetNativeSize() {
    if (_sprite) Frame().SetSize(_sprite->size);
}

void Image::SetFillAmount(float amount) {
    // NaN fails the comparison and ends as 0, like any negative amount.
    const float clamped = amount > 0 ? std::min(amount, 1.0f) : 0;
    if (clamped != _fillAmount) DrawingChanged();
    _fillAmount = clamped;
}

void Image::SetGrey(bool grey) {
    if (grey != _grey) DrawingChanged();
    _grey = grey;
}

void Image::SetOnWholePixels(bool onWholePixels) {
    if (onWholePixels != _onWholePixels) DrawingChanged();
    _onWholePixels = onWholePixels;
}

float Image::PreferredSize(Axis axis) const {
    // A sliced sprite stretches to its rectangle, so its own size asks for no room.
    return _sprite && _type != ImageType::Sliced ? _sprite->size[Index(axis)] : 0;
}

void Image::Draw(DrawList& list, const GraphicLook& look) const {
    DrawAlike();
    DrawAnew(list, look);
}

void Image::DrawAnew(DrawList& list, const GraphicLook& look) const {
    const float share = _type == ImageType::Filled ? _fillAmount : 1;
    const Rect target = LeftPart(Frame().LocalRect(), share);
    if (Color().a <= 0 || target.Size().x <= 0 || target.Size().y <= 0) return;

    Affine toWorld = Object().LocalToWorld();
    if (_onWholePixels) {
        // Through the list's view, which for the screen's canvases is none.
        const Affine& view = list.View();
        // Only the origin is rounded, in the view's pixels, and then taken back to world space;
        // scale and rotation stay.
        toWorld.origin = view.Inverse().Apply(glm::round(view.Apply(toWorld.origin)));
    }
    const Mevo::Color color = look.Shade(Color());
    const bool grey = _grey || look.grey;
    if (!_sprite) {
        // A fitted image without a sprite draws nothing, as there are no proportions to fit.
        if (_type != ImageType::Fitted) list.AddRect(target, toWorld, color);
    } else if (_type == ImageType::Fitted) {
        list.AddSprite(*_sprite, FitInside(target, _sprite->size), toWorld, color, grey);
    } else if (_type != ImageType::Simple && _sprite->border != SpriteBorder{}) {
        // A filled sprite with borders lands here too: it is sliced into the narrowed target, not
        // cut off.
        list.AddSlicedSprite(*_sprite, target, toWorld, color, grey, look.borderScale);
    } else {
        // Sprite and target are cut by the same share, so filling uncovers the picture without
        // squeezing it: at 0.25, a sprite 80 wide shows its left 20.
        const Rect part = LeftPart(Rect{Vec2(0), _sprite->size}, share);
        list.AddSpritePart(*_sprite, part, target, toWorld, color, grey);
    }
}

} // namespace Mevo
