/*
 * Turns sprites, sprite parts and plain rectangles into vertices and indices in screen pixels,
 * gathered into batches, with one hashed item for each quad. Whatever shape is asked for ends as a
 * quad, which first claims room in a batch, then places its corners, and last records its item.
 * View, offset, clip and opacity are state that the calls share: they act on what is added after
 * they are set, not on what the list holds already. A frame begins with a reset, adds its world,
 * then marks where the drawing on the screen starts.
 */
#include "engine/graphics/list/draw_list.h"

#include "engine/graphics/list/item_hash.h"
#include "engine/graphics/pictures/sprite.h"
#include "engine/graphics/pictures/texture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace Mevo {
namespace {

/// At this many screen pixels a page pixel, and below, the half-size page is as sharp and does not shimmer.
constexpr float HalfSizeScale = 0.55f;

// Measures how many screen pixels one unit of the sprite covers along each axis, and lets the
// longer one decide, so that a sprite squeezed one way only stays sharp along the other. At 100
// page pixels a unit the limit is 55: a unit shown 50 pixels long takes the half-size page. The
// last field holds up to twice the limit, here 110. Lengths are compared squared, hence the 4.
Paint PaintAtScale(const Sprite& sprite, const Affine& toPixels, Vec2 stretch, bool grey) {
    const Vec2 across = toPixels.ApplyToVector({stretch.x, 0});
    const Vec2 up = toPixels.ApplyToVector({0, stretch.y});
    const float limit = HalfSizeScale * sprite.pixelsPerUnit;
    const float longest = std::max(glm::dot(across, across), glm::dot(up, up));
    const bool half = sprite.texture->HasHalfSize();
    return {sprite.texture.get(), grey, sprite.opaque, half && longest <= limit * limit,
            half && longest <= 4 * limit * limit};
}

} // namespace

Pixel ToPixel(Color color) {
    // Clamps to 0 to 1 and rounds to the nearest byte: 0.5 gives 128. Anything not above 0, NaN
    // included, gives 0.
    const auto toByte = [](float value) {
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
    // The stretch counts towards the scale: a sprite drawn over twice its own size needs twice the
    // page pixels.
    const Paint paint = PaintAtScale(sprite, _view * toWorld, target.Size() / part.Size(), grey);
    AddSlice(paint, sprite, part, target, toWorld, color);
}

void DrawList::AddSlicedSprite(const Sprite& sprite, const Rect& target, const Affine& toWorld, Color color, bool grey,
                               float borderScale) {
    const Vec2 low(sprite.border.left, sprite.border.bottom);
    const Vec2 high(sprite.border.right, sprite.border.top);
    // Both axes shrink together, so that round corners stay round.
    const Vec2 room = target.Size() / glm::max(low + high, Vec2(1e-6f));
    // With borders of 10 left and right and a target 10 wide, room.x is 0.5, so the borders shrink
    // to 5 each and meet; the middle column is left without width and AddSlice drops it. A side
    // without borders gives a huge room and sets no limit.
    const float scale = std::min({borderScale, room.x, room.y});
    if (scale <= 0) {
        return;
    }
    const std::array from{Vec2(0), low, sprite.size - high, sprite.size};
    const std::array to{target.min, target.min + low * scale, target.max - high * scale, target.max};
    // One paint for all nine cells, taken from the scale of the borders, so that the stretched
    // middle does not split them into several batches.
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
    const Rect shown = part.Intersection(sprite.trimmed);
    if (shown.Width() < 0 || shown.Height() < 0 || target.Width() == 0 || target.Height() == 0) {
        return;
    }
    // A part without width or height, the middle of a sprite that is all border, is stretched like any other.
    const Vec2 stretch = target.Size() / glm::max(part.Size(), Vec2(1e-6f));
    // Both ends are measured inwards from the target's own edges. A part from 0 to 10 over a
    // target from 0 to 20, trimmed to 2 to 9, is stretched by 2 and covers 4 to 18. A part without
    // width keeps the target's full width this way, whatever its stretch came to.
    const Rect area{target.min + (shown.min - part.min) * stretch, target.max - (part.max - shown.max) * stretch};
    AddQuad(paint, area, sprite.UvAt(shown.min), sprite.UvAt(shown.max), toWorld, color);
}

void DrawList::AddRect(const Rect& target, const Affine& toWorld, Color color) {
    AddQuad({.opaque = true}, target, {}, {}, toWorld, color);
}

void DrawList::AddQuad(const Paint& paint, const Rect& target, Vec2 uvMin, Vec2 uvMax, const Affine& toWorld,
                       Color color) {
    color.a *= _opacity;
    const Pixel tint = ToPixel(color);
    if (tint.a == 0) {
        return;
    }
    const int firstIndex = static_cast<int>(_indices.size());
    // Has to come before the corners are placed and the indices appended, as a new batch takes its
    // start from the sizes of both lists.
    const int first = Extend(paint, color.a, 4, 6);
    const Affine toPixels = _view * toWorld;
    const std::array corners{toPixels.Apply(target.min), toPixels.Apply(Vec2(target.max.x, target.min.y)),
                             toPixels.Apply(target.max), toPixels.Apply(Vec2(target.min.x, target.max.y))};
    // Seeded with the batch's paint, not the one given, since Extend may have taken its opaque
    // flag away.
    std::uint64_t hash = ItemSeed(_batches.back().paint);
    ItemHash::Mix(hash, Place(corners[0], tint, uvMin));
    ItemHash::Mix(hash, Place(corners[1], tint, {uvMax.x, uvMin.y}));
    ItemHash::Mix(hash, Place(corners[2], tint, uvMax));
    ItemHash::Mix(hash, Place(corners[3], tint, {uvMin.x, uvMax.y}));

    // Cut from top left to bottom right, the software renderer knows the quad for a rectangle and simply copies it.
    const Vec2 diagonal = ToScreen(corners[2]) - ToScreen(corners[0]);
    // Screen y runs down, so an upright quad from (0, 0) to (10, 10) has the diagonal (10, -10):
    // the product is negative, and the cut goes from corner 3 to corner 1. Mirrored along one
    // axis, corners 0 and 2 are the ones to join.
    if (diagonal.x * diagonal.y > 0) {
        _indices.Append({first, first + 1, first + 2, first, first + 2, first + 3});
    } else {
        _indices.Append({first + 3, first, first + 1, first + 3, first + 1, first + 2});
    }
    const auto placed = std::span(_vertices).last(4);
    Vec2 low = placed[0].position;
    Vec2 high = low;
    for (const ScreenVertex& vertex : placed) {
        low = glm::min(low, vertex.position);
        high = glm::max(high, vertex.position);
    }
    AddItem(hash, firstIndex, 6, low, high);
}

// Stores the vertex with the offset but hashes it without, so that a quad moved by whole pixels
// keeps its hash. The offset's y is subtracted because it counts upwards. Both vertex lists must
// grow together, as they share their indices.
std::uint64_t DrawList::Place(Vec2 pixel, Pixel color, Vec2 uv) {
    const Vec2 screen = ToScreen(pixel);
    _vertices.PushBack({{screen.x + _offset.x, screen.y - _offset.y}, color, uv});
    _unmoved.PushBack(screen);
    return ItemHash::OfVertex(screen, uv, color);
}

std::uint64_t DrawList::ItemSeed(const Paint& paint) const {
    return ItemHash::Seed(paint, ClipWithoutOffset());
}

std::optional<PixelRect> DrawList::ClipWithoutOffset() const {
    if (!_clip) {
        return std::nullopt;
    }
    // Undoes the offset that PushClip put into the clip: back along x, and down along the screen's
    // y for an offset that went up.
    return _clip->Moved(-static_cast<int>(_offset.x), static_cast<int>(_offset.y));
}

// Files the item under the last batch, so Extend must have run for it before. `low` and `high`
// include the offset.
void DrawList::AddItem(std::uint64_t hash, int firstIndex, int indexCount, Vec2 low, Vec2 high) {
    _items.PushBack({.batch = static_cast<int>(_batches.size()) - 1,
                     .firstIndex = firstIndex,
                     .indexCount = indexCount,
                     .offset = Vec2i(static_cast<int>(_offset.x), -static_cast<int>(_offset.y)),
                     .hash = hash,
                     .bounds = ItemHash::BoundsOf(low, high, _clip)});
}

Paint DrawList::PaintFor(const Sprite& sprite, const Affine& toWorld, bool grey) const {
    return PaintAtScale(sprite, _view * toWorld, Vec2(1), grey);
}

// Keeps to the last batch while paint and clip stay the same. The last condition holds only for
// the first addition after BeginScreen, as the new batch then makes the count larger. Two quads in
// one new batch get 0 and 4 back. The counts grow here at once, so the caller must add exactly as
// many vertices and indices as it names.
int DrawList::Extend(Paint paint, float alpha, int vertexCount, int indexCount) {
    // Faded by colour or opacity, even an opaque picture lets what lies below show through.
    paint.opaque = paint.opaque && alpha >= 1;
    if (_batches.empty() || _batches.back().paint != paint || _batches.back().clip != _clip ||
        _batches.size() == _worldBatches) {
        _batches.push_back({.paint = paint,
                            .clip = _clip,
                            .firstVertex = static_cast<int>(_vertices.size()),
                            .firstIndex = static_cast<int>(_indices.size())});
    }
    Batch& batch = _batches.back();

    batch.indexCount += indexCount;
    return std::exchange(batch.vertexCount, batch.vertexCount + vertexCount);
}

void DrawList::SetView(const Affine& view, Vec2i offset) {
    // The clips are kept in pixels, offset included, so those already pushed stay where they are
    // on the screen; only the visible area must be worked out again.
    _view = view;
    _offset = Vec2(offset);
    UpdateVisibleArea();
}

void DrawList::PushClip(const Rect& area) {
    Rect pixels = _view.Apply(area);
    // Cut with the clip before it, so that the last one alone stands for all of them.
    pixels = Rect{pixels.min + _offset, pixels.max + _offset}.Intersection(_clips.back());
    // Where the two do not meet, this leaves an empty rectangle rather than one of negative size.
    pixels.max = glm::max(pixels.min, pixels.max);
    _clips.push_back(pixels);
    UpdateClip();
    UpdateVisibleArea();
}

void DrawList::PopClip() {
    // The first entry is the whole screen and must stay, as the other methods read the last clip
    // without asking whether there is one.
    if (_clips.size() < 2) {
        throw std::logic_error("PopClip without PushClip.");
    }
    _clips.pop_back();
    UpdateClip();
    UpdateVisibleArea();
}

void DrawList::UpdateClip() {
    _clip.reset();
    if (_clips.size() > 1) {
        // Rounds the edges rather than the size, so that clips sharing an edge neither overlap nor
        // leave a gap: 0.4 to 10.6 becomes 0 to 11, and a neighbour from 10.6 on starts at 11.
        const Vec2i topLeft(glm::round(ToScreen({_clips.back().min.x, _clips.back().max.y})));
        const Vec2i bottomRight(glm::round(ToScreen({_clips.back().max.x, _clips.back().min.y})));
        _clip = PixelRect{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
    }
}

void DrawList::Reset(Vec2 screenSize, bool again) {
    _handsOn = !again;
    _frame += again ? 0 : 1;
    ++_builds;
    _screenSize = screenSize;
    _view = {};
    _offset = {};
    _opacity = 1;
    _clips.assign(1, Rect{Vec2(0), screenSize});
    _clip.reset();
    UpdateVisibleArea();
    _batches.clear();
    _vertices.Clear();
    _unmoved.Clear();
    _indices.Clear();
    _items.Clear();
    _meshes.clear();
    _worldBatches = SIZE_MAX;
    _worldItems = SIZE_MAX;
    // What the last frame did not draw is forgotten.
    _triangles.resize(_trianglesAdded);
    // Only after the resize, which needs the last frame's count.
    _trianglesAdded = 0;
    _placedByStampKnown = false;
}

// Finds both ends by binary search, which relies on items being added to the last batch only, so
// that their batch numbers never fall. Batches beyond the end give an empty span.
std::span<const DrawList::Item> DrawList::ItemsOfBatches(std::size_t firstBatch, std::size_t count) const {
    const std::span<const Item> all = Items();
    const auto from = std::ranges::partition_point(
        all, [&](const Item& item) { return static_cast<std::size_t>(item.batch) < firstBatch; });
    const auto to = std::partition_point(
        from, all.end(), [&](const Item& item) { return static_cast<std::size_t>(item.batch) < firstBatch + count; });
    return {from, to};
}

// Only notes where the world ends; Extend sees the mark and opens a new batch at the next
// addition, even for the same paint and clip.
void DrawList::BeginScreen() {
    _worldBatches = _batches.size();
    _worldItems = _items.size();
}

void DrawList::UpdateVisibleArea() {
    const Rect& clip = _clips.back();
    // Goes back the way points came, first the offset, then the view: at a view scale of 2 and an
    // offset of 10, a clip from 0 to 100 shows -5 to 45.
    _visibleArea = _view.Inverse().Apply(Rect{clip.min - _offset, clip.max - _offset});
}

} // namespace Mevo
