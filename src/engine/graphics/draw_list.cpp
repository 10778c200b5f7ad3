/*
 * Collects sprites, rectangles and triangles as vertices in screen pixels, with indices, in
 * batches that share a paint and a clip. Sprites are cut down to their trimmed part where they are
 * stretched, and end in AddQuad. That and AddTriangles first call Extend, which finds or opens the
 * batch, and only then append their vertices and indices. The current view, opacity and clip apply
 * to what is added after they are set, and Reset puts them back for a new list.
 */
#include "engine/graphics/draw_list.h"

#include "engine/graphics/sprite.h"
#include "engine/graphics/texture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace Mevo {
namespace {

/// At this many screen pixels a page pixel, and below, the half-size page is as sharp and does not shimmer.
constexpr float HalfSizeScale = 0.55f;

// Measures how many screen pixels a unit of the sprite takes along each axis, whatever the
// rotation, and compares squares to spare the roots. At 100 page pixels a unit the limit is 55: an
// axis of 50 and one of 60 keep the full size, as both have to be small.
Paint PaintAtScale(const Sprite& sprite, const Affine& toPixels, Vec2 stretch, bool grey) {
    const Vec2 across = toPixels.ApplyToVector({stretch.x, 0});
    const Vec2 up = toPixels.ApplyToVector({0, stretch.y});
    const float limit = HalfSizeScale * sprite.pixelsPerUnit;
    const bool small = std::max(glm::dot(across, across), glm::dot(up, up)) <= limit * limit;
    return {sprite.texture.get(), grey, sprite.opaque, small && sprite.texture->HasHalfSize()};
}

} // namespace

Pixel ToPixel(Color color) {
    const auto toByte = [](float value) {
        // The test is false for NaN as well as for negative values, which both give 0; 0.5 gives
        // 128, and anything above 1 gives 255.
        return static_cast<std::uint8_t>(value > 0 ? std::min(value, 1.0f) * 255 + 0.5f : 0);
    };
    return {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
}

void DrawList::AddSprite(const Sprite& sprite, const Affine& toWorld, Color color, bool grey) {
    AddQuad(PaintFor(sprite, toWorld, grey), sprite.Bounds(), sprite.uvMin, sprite.uvMax, toWorld, color);
}

void DrawList::AddSprite(const Sprite& sprite, const Rect& target, const Affine& toWorld, Color color, bool grey) {
    AddSpritePart(sprite, Rect{Vec2(0), sprite.size}, target, toWorld, color, grey);
}

void DrawList::AddSpritePart(const Sprite& sprite, const Rect& part, const Rect& target, const Affine& toWorld,
                             Color color, bool grey) {
    // Target units per sprite unit count as part of the scale, so a sprite squeezed into a small
    // target can take the half-size page too.
    const Paint paint = PaintAtScale(sprite, _view * toWorld, target.Size() / part.Size(), grey);
    AddSlice(paint, sprite, part, target, toWorld, color);
}

// Cuts the sprite along its borders into nine cells: corners keep their proportions, edges stretch
// one way and the middle both ways.
void DrawList::AddSlicedSprite(const Sprite& sprite, const Rect& target, const Affine& toWorld, Color color, bool grey,
                               float borderScale) {
    const Vec2 low(sprite.border.left, sprite.border.bottom);
    const Vec2 high(sprite.border.right, sprite.border.top);
    // Both axes shrink together, so that round corners stay round.
    const Vec2 room = target.Size() / glm::max(low + high, Vec2(1e-6f));
    // With borders of 10 and 10 in a target 15 wide, room.x is 0.75, so at a border scale of 1 the
    // corners shrink to 7.5 each and just meet.
    const float scale = std::min({borderScale, room.x, room.y});
    if (scale <= 0) {
        return;
    }
    const std::array from{Vec2(0), low, sprite.size - high, sprite.size};
    const std::array to{target.min, target.min + low * scale, target.max - high * scale, target.max};
    // Chosen once, by the scale of the corners, so that all nine cells have the same paint and can
    // share a batch.
    const Paint paint = PaintAtScale(sprite, _view * toWorld, Vec2(scale), grey);
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            const auto cell = [&](const std::array<Vec2, 4>& lines) {
                return Rect{Vec2(lines[column].x, lines[row].y), Vec2(lines[column + 1].x, lines[row + 1].y)};
            };
            AddSlice(paint, sprite, cell(from), cell(to), toWorld, color);
        }
    }
}

void DrawList::AddSlice(const Paint& paint, const Sprite& sprite, const Rect& part, const Rect& target,
                        const Affine& toWorld, Color color) {
    // Only what the trimmed page holds is drawn, at its place in the target. Of a part from 0 to
    // 10, trimmed to 2 to 9 and drawn over 0 to 20, the stretch is 2 and the quad runs from 4 to
    // 18.
    const Rect shown = part.Intersection(sprite.trimmed);
    if (shown.Width() < 0 || shown.Height() < 0 || target.Width() == 0 || target.Height() == 0) {
        return;
    }
    // A part without width or height, the middle of a sprite that is all border, is stretched like any other.
    const Vec2 stretch = target.Size() / glm::max(part.Size(), Vec2(1e-6f));
    const Rect area{target.min + (shown.min - part.min) * stretch, target.max - (part.max - shown.max) * stretch};
    AddQuad(paint, area, sprite.UvAt(shown.min), sprite.UvAt(shown.max), toWorld, color);
}

void DrawList::AddRect(const Rect& target, const Affine& toWorld, Color color) {
    // Without a texture the coordinates do not matter. Extend takes the opaque mark away again if
    // the alpha is below 1.
    AddQuad({.opaque = true}, target, {}, {}, toWorld, color);
}

void DrawList::AddQuad(const Paint& paint, const Rect& target, Vec2 uvMin, Vec2 uvMax, const Affine& toWorld,
                       Color color) {
    color.a *= _opacity;
    const Pixel tint = ToPixel(color);
    // Tested after rounding, so an alpha too faint to reach 1 in 255 adds nothing either.
    if (tint.a == 0) {
        return;
    }
    // Has to come before the vertices are added: a new batch notes the present ends of both lists
    // as its start.
    const int first = Extend(paint, color.a, 4, 6);
    const Affine toPixels = _view * toWorld;
    const std::array<ScreenVertex, 4> corners{{
        {ToScreen(toPixels.Apply(target.min)), tint, uvMin},
        {ToScreen(toPixels.Apply(Vec2(target.max.x, target.min.y))), tint, {uvMax.x, uvMin.y}},
        {ToScreen(toPixels.Apply(target.max)), tint, uvMax},
        {ToScreen(toPixels.Apply(Vec2(target.min.x, target.max.y))), tint, {uvMin.x, uvMax.y}},
    }};
    _vertices.insert(_vertices.end(), corners.begin(), corners.end());

    // Cut from top left to bottom right, the software renderer knows the quad for a rectangle and simply copies it.
    const Vec2 diagonal = corners[2].position - corners[0].position;
    // On the screen y points down, so a positive product means that corners 0 and 2 already lie on
    // that diagonal. An upright quad starts at the bottom left and takes the other branch, cut
    // from corner 3 to corner 1.
    if (diagonal.x * diagonal.y > 0) {
        _indices.insert(_indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    } else {
        _indices.insert(_indices.end(), {first + 3, first, first + 1, first + 3, first + 1, first + 2});
    }
}

void DrawList::AddTriangles(const Paint& paint, std::span<const Vertex> vertices, std::span<const int> indices,
                            const Affine& toWorld, Color tint) {
    tint.a *= _opacity;
    if (tint.a <= 0 || indices.empty()) {
        return;
    }
    const int first = Extend(paint, tint.a, static_cast<int>(vertices.size()), static_cast<int>(indices.size()));
    const Affine toPixels = _view * toWorld;
    for (const Vertex& vertex : vertices) {
        _vertices.push_back({ToScreen(toPixels.Apply(vertex.position)), ToPixel(vertex.color * tint), vertex.uv});
    }
    for (const int index : indices) {
        // The caller's indices count from its own first vertex: if the batch already holds 8,
        // index 2 becomes 10.
        _indices.push_back(first + index);
    }
}

Paint DrawList::PaintFor(const Sprite& sprite, const Affine& toWorld, bool grey) const {
    return PaintAtScale(sprite, _view * toWorld, Vec2(1), grey);
}

// Returns where the new vertices start within the batch, not within the whole list; the caller
// must then add exactly as many vertices and indices as it announced.
int DrawList::Extend(Paint paint, float alpha, int vertexCount, int indexCount) {
    paint.opaque = paint.opaque && alpha >= 1;
    // Only the last batch is ever extended. Joining an earlier one with the same paint would
    // change the order of drawing.
    if (_batches.empty() || _batches.back().paint != paint || _batches.back().clip != _clip) {
        _batches.push_back({.paint = paint,
                            .clip = _clip,
                            .firstVertex = static_cast<int>(_vertices.size()),
                            .firstIndex = static_cast<int>(_indices.size())});
    }
    Batch& batch = _batches.back();
    batch.indexCount += indexCount;
    // The exchange hands back the old count while storing the new one: with 20 vertices and 4
    // more, it returns 20 and leaves 24.
    return std::exchange(batch.vertexCount, batch.vertexCount + vertexCount);
}

// Clips are kept in view coordinates and already cut by the one below, so the top of the stack
// alone says what is visible.
void DrawList::PushClip(const Rect& area) {
    Rect pixels = _view.Apply(area).Intersection(_clips.back());
    // Areas that do not meet give a maximum below the minimum; this makes it an empty clip rather
    // than one of negative size.
    pixels.max = glm::max(pixels.min, pixels.max);
    _clips.push_back(pixels);
    UpdateClip();
}

void DrawList::PopClip() {
    // The lowest entry is the screen itself and has to stay, as PushClip and VisibleArea read the
    // top without checking.
    if (_clips.size() < 2) {
        throw std::logic_error("PopClip without PushClip.");
    }
    _clips.pop_back();
    UpdateClip();
}

void DrawList::UpdateClip() {
    _clip.reset();
    if (_clips.size() > 1) {
        // Y points up in the clips, so the top edge comes from max.y. Edges are rounded rather
        // than sizes, so that neighbouring clips meet without gap or overlap: 10.4 to 20.6 becomes
        // 10 to 21, 11 pixels wide.
        const Vec2i topLeft(glm::round(ToScreen({_clips.back().min.x, _clips.back().max.y})));
        const Vec2i bottomRight(glm::round(ToScreen({_clips.back().max.x, _clips.back().min.y})));
        _clip = PixelRect{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
    }
}

// Starts an empty list with the screen as its only clip, for which UpdateClip sets no clip on
// batches.
void DrawList::Reset(Vec2 screenSize) {
    _screenSize = screenSize;
    _view = {};
    _opacity = 1;
    _clips.assign(1, Rect{Vec2(0), screenSize});
    _clip.reset();
    _batches.clear();
    _vertices.clear();
    _indices.clear();
}

Rect DrawList::VisibleArea() const {
    // Takes the current clip back through the view, so the answer is in the coordinates that the
    // view is applied to.
    return _view.Inverse().Apply(_clips.back());
}

} // namespace Mevo
