// One frame's triangles in drawing order, gathered into as few batches as that order allows.
#pragma once

#include "engine/graphics/list/mesh.h"
#include "engine/graphics/pictures/bitmap.h"
#include "engine/math/color.h"
#include "engine/math/geometry.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace Mevo {

class Texture;
struct Sprite;

Pixel ToPixel(Color color);

/// What triangles are filled with. Without a texture they are plain colour.
struct Paint {
    const Texture* texture = nullptr;
    bool grey = false;
    bool opaque = false;
    bool halfSize = false;
    /// The half-size page would do where the world is drawn at half its size.
    bool halfSizeAtHalf = false;

    bool operator==(const Paint&) const = default;
    /// The paint of the same picture drawn at half the size.
    Paint Halved() const {
        Paint halved = *this;
        halved.halfSize = halfSize || halfSizeAtHalf;
        return halved;
    }
};

/// A vector whose Clear and Resize leave in memory what it held, so that a list drawn again may find what it would
/// write there already written.
template <typename T>
class LastingVector {
public:
    void Clear() { _size = 0; }
    /// What it grows by holds what was there before: write it, or know it is right.
    void Resize(std::size_t size) {
        if (size > _storage.size()) {
            _storage.resize(size);
        }
        _size = size;
    }
    void PushBack(const T& value) {
        if (_size == _storage.size()) {
            _storage.push_back(value);
        } else {
            _storage[_size] = value;
        }
        ++_size;
    }
    template <typename Iterator>
    void Append(Iterator first, Iterator last) {
        const std::size_t from = _size;
        Resize(_size + static_cast<std::size_t>(std::distance(first, last)));
        std::copy(first, last, begin() + static_cast<std::ptrdiff_t>(from));
    }
    void Append(std::initializer_list<T> values) { Append(values.begin(), values.end()); }

    std::size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    T* data() { return _storage.data(); }
    const T* data() const { return _storage.data(); }
    T* begin() { return data(); }
    T* end() { return data() + _size; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + _size; }
    T& operator[](std::size_t index) { return _storage[index]; }
    const T& operator[](std::size_t index) const { return _storage[index]; }

private:
    std::vector<T> _storage;
    std::size_t _size = 0;
};

/// Which ways of handing on what an earlier frame drew are used: all of them, unless a benchmark weighs them.
struct ListReuse {
    bool trees = true;
    bool renderers = true;
    bool quadsInPlace = true;
    bool meshes = true;
    bool meshesInPlace = true;
};

/// Every `toWorld` takes the given points to the space being drawn: world units, or for what is drawn in screen
/// space, pixels from the bottom left corner.
class DrawList {
public:
    using Reuse = ListReuse;
    /// What this list hands on.
    Reuse reuse;

    /// A vertex in pixels from the top left corner, as the graphics library takes it.
    struct ScreenVertex {
        Vec2 position;
        Pixel color;
        Vec2 uv;
    };

    struct Batch {
        Paint paint;
        std::optional<PixelRect> clip;
        int firstVertex = 0;
        int vertexCount = 0;
        int firstIndex = 0;
        /// Indices count from `firstVertex`.
        int indexCount = 0;
    };

    /// A quad, or the triangles of one call of AddTriangles. Two items with the same hash and offset put the same
    /// pixels in the same places, so that comparing them tells what of a frame changed.
    struct Item {
        int batch = 0;
        /// Where its indices start in Indices().
        int firstIndex = 0;
        int indexCount = 0;
        /// Whole pixels, right and down, added to every vertex and clip; the hash leaves them out.
        Vec2i offset{};
        std::uint64_t hash = 0;
        /// Pixels from the top left that it may touch, clipping included; may reach beyond the screen.
        PixelRect bounds;
        /// Of triangles, which of Meshes() tells them apart, so that what changed among them is known: Triangle()
        /// gives each as an item of its own. -1 for a quad.
        int mesh = -1;
    };

    /// Each triangle of an item of triangles as an item of its own has it, in their order, without the offset. It
    /// stays as it is when the list is drawn anew.
    struct MeshItems {
        std::vector<std::uint64_t> hashes;
        std::vector<PixelRect> bounds;
    };

    /// Where something recorded was last written in the list, and in which of its builds. The list's storage holds
    /// what a build wrote: while the next build reaches the same place with the same batch, what was recorded is still
    /// there as it stands, and is handed on without being written again.
    struct Placement {
        std::uint64_t build = 0;
        std::size_t vertices = 0;
        std::size_t indices = 0;
        std::size_t items = 0;
    };

    /// What one piece of a canvas added to a list, and what of the list decided it, so that while neither it nor the
    /// list changes it is added again as it stands instead of being worked out anew. Only quads are recorded.
    class RecordedQuads {
    public:
        /// The next drawing is worked out anew.
        void Clear() { _valid = false; }

    private:
        friend class DrawList;

        /// Quads of one paint and clip, in a row.
        struct Strip {
            Paint paint;
            std::optional<PixelRect> clip;
            int quads = 0;
            /// Its batch, and its first vertex there, when it was last written.
            mutable int listBatch = -1;
            mutable int listFirst = -1;
        };
        struct Quad {
            std::uint64_t hash = 0;
            PixelRect bounds;
            /// Of each corner of its two triangles, counted from its first vertex.
            std::array<std::uint8_t, 6> corners{};
        };

        std::vector<Strip> _strips;
        std::vector<Quad> _quads;
        /// Four a quad.
        std::vector<ScreenVertex> _vertices;
        Affine _view;
        Vec2 _offset{};
        /// Where it began.
        std::optional<PixelRect> _clip;
        float _opacity = 1;
        Vec2 _screenSize{};
        bool _valid = false;
        /// Where it was last written in the list.
        mutable Placement _placed;
    };

    /// The same for a single quad, or nothing, in one piece, for what draws no more than that.
    class RecordedQuad {
    public:
        void Clear() { _valid = false; }

    private:
        friend class DrawList;

        std::array<ScreenVertex, 4> _vertices{};
        Paint _paint;
        std::uint64_t _hash = 0;
        PixelRect _bounds;
        std::array<std::uint8_t, 6> _corners{};
        bool _valid = false;
        bool _empty = false;
        float _opacity = 1;
        Affine _view;
        Vec2 _offset{};
        Vec2 _screenSize{};
        mutable Placement _placed;
        mutable int _listBatch = -1;
        mutable int _listFirst = -1;
    };

    /// Adds what was recorded, if it was recorded under the same view, offset, clip, opacity and screen size.
    bool AddRecorded(const RecordedQuads& recorded);
    /// Unclipped only.
    bool AddRecorded(const RecordedQuad& recorded);
    /// Where the list stands, for EndRecording.
    struct Mark {
        std::size_t vertices = 0;
        std::size_t indices = 0;
        std::size_t items = 0;
    };
    Mark BeginRecording() const { return {_vertices.size(), _indices.size(), _items.size()}; }
    /// Records in `into` whatever was added since the mark, for AddRecorded in a later frame. A recording may hold
    /// others.
    void EndRecording(const Mark& from, RecordedQuads& into);
    void EndRecording(const Mark& from, RecordedQuad& into);
    /// Whether `recorded` holds a recording, to be added again.
    static bool IsRecorded(const RecordedQuads& recorded) { return recorded._valid; }

    /// The sprite at its own size with its pivot at the origin.
    void AddSprite(const Sprite& sprite, const Affine& toWorld, Color color, bool grey = false);
    /// The whole untrimmed sprite stretched over `target`.
    void AddSprite(const Sprite& sprite, const Rect& target, const Affine& toWorld, Color color, bool grey = false);
    /// `part` of the untrimmed sprite (in units from its bottom left) stretched over `target`: a slice or a fill.
    void AddSpritePart(const Sprite& sprite, const Rect& part, const Rect& target, const Affine& toWorld, Color color,
                       bool grey = false);
    /// Nine slices over `target`, the borders `borderScale` times their size, or smaller when they do not fit.
    void AddSlicedSprite(const Sprite& sprite, const Rect& target, const Affine& toWorld, Color color,
                         bool grey = false, float borderScale = 1);
    void AddRect(const Rect& target, const Affine& toWorld, Color color);
    /// `uvMin` belongs to the bottom left corner of `target`, `uvMax` to the top right.
    void AddQuad(const Paint& paint, const Rect& target, Vec2 uvMin, Vec2 uvMax, const Affine& toWorld, Color color);
    /// Triangles that the same call of the last frame drew from the same vertices through the same view are not
    /// worked out again. Their vertices are compared with the last frame's: give a mesh of many triangles as a Mesh.
    void AddTriangles(const Paint& paint, std::span<const Vertex> vertices, std::span<const int> indices,
                      const Affine& toWorld, Color tint = {1, 1, 1, 1});
    /// A mesh that the same call of the last frame drew with the same stamp through the same view costs the same
    /// whatever its size.
    void AddTriangles(const Paint& paint, const Mesh& mesh, const Affine& toWorld, Color tint = {1, 1, 1, 1});
    /// The paint for triangles cut from a sprite: its half-size page when `toWorld` shows it small.
    Paint PaintFor(const Sprite& sprite, const Affine& toWorld, bool grey = false) const;

    /// Until the matching PopClip, draws only inside this rectangle (in the space being drawn) and the earlier ones.
    void PushClip(const Rect& area);
    void PopClip();
    /// Multiplies the alpha of whatever is added from now on.
    void SetOpacity(float opacity) { _opacity = opacity; }
    float Opacity() const { return _opacity; }

    /// Empties the list for a frame of this many pixels, and draws in screen space. `again` draws the same frame once
    /// more, to check it: nothing recorded is added, and what changes from frame to frame takes it for the same frame.
    void Reset(Vec2 screenSize, bool again = false);
    /// Counts the frames.
    std::uint64_t Frame() const { return _frame; }
    /// From now on, `view` and then a move by `offset` whole pixels take the space being drawn to pixels from the
    /// bottom left corner. Whatever is drawn through the same view alone comes out the same, moved by the offset.
    void SetView(const Affine& view, Vec2i offset = {});
    /// Without the offset: what is worked out in its pixels does not change when only the offset does.
    const Affine& View() const { return _view; }
    /// What can be seen of the space being drawn, clipping included.
    Rect VisibleArea() const { return _visibleArea; }
    /// What is added from now on is drawn over the world, on the screen, and begins a batch of its own.
    void BeginScreen();
    /// The world's batches and items come first; without BeginScreen, all of them are the world's.
    std::size_t WorldBatches() const { return std::min(_worldBatches, _batches.size()); }
    std::size_t WorldItems() const { return std::min(_worldItems, _items.size()); }

    const std::vector<Batch>& Batches() const { return _batches; }
    std::span<const ScreenVertex> Vertices() const { return _vertices; }
    std::span<const int> Indices() const { return _indices; }
    std::span<const Item> Items() const { return {_items.data(), _items.size()}; }
    const std::vector<std::shared_ptr<const MeshItems>>& Meshes() const { return _meshes; }
    /// One triangle of an item of triangles.
    Item Triangle(const Item& item, std::size_t triangle) const;
    Vec2 ScreenSize() const { return _screenSize; }

private:
    /// What AddTriangles made of one call, held for the next frame: what decides its output, and the output without
    /// the offset, which is added on the way out.
    struct PlacedMesh {
        /// Of a Mesh; zero for triangles given as they stand, whose vertices and indices are held to be compared.
        std::uint64_t stamp = 0;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        Affine toPixels;
        Color tint;
        Paint paint;
        /// The paint's texture may be another at the same address.
        std::uint64_t textureId = 0;
        std::optional<PixelRect> clip;
        float screenHeight = 0;
        std::vector<ScreenVertex> placed;
        /// Of all the triangles, as their item has them.
        std::uint64_t hash = 0;
        PixelRect bounds;
        int triangles = 0;
        std::shared_ptr<MeshItems> items;
        /// Where the output was written in the list, and with what offset and first index, when it was last added:
        /// unless something else was drawn there since, it is still there. Negative when it is to be written.
        int listVertex = -1;
        int listIndex = -1;
        int listFirst = 0;
        Vec2 listOffset{};
    };

    Placement Here() const { return {_builds, _vertices.size(), _indices.size(), _items.size()}; }
    /// Whether the last build wrote what was written at `placed`, which is where the list stands now.
    bool StillPlaced(const Placement& placed) const;
    /// Grows the list over what it holds already, from the last build.
    void Skip(std::size_t vertices, std::size_t indices, std::size_t items);

    void AddSlice(const Paint& paint, const Sprite& sprite, const Rect& part, const Rect& target, const Affine& toWorld,
                  Color color);
    void UpdateClip();
    void UpdateVisibleArea();
    /// Returns the index, within the batch, of the next vertex.
    int Extend(Paint paint, float alpha, int vertexCount, int indexCount);
    /// Adds a vertex given in pixels from the bottom left corner before the offset; returns its hash.
    std::uint64_t Place(Vec2 pixel, Pixel color, Vec2 uv);
    /// What every item added from now on starts its hash with: the paint, and the clip without the offset.
    std::uint64_t ItemSeed(const Paint& paint) const;
    void AddItem(std::uint64_t hash, int firstIndex, int indexCount, Vec2 low, Vec2 high);
    /// The clip, if any, as it would be without the offset.
    std::optional<PixelRect> ClipWithoutOffset() const;
    /// What this call placed in the last frame, to be reused or worked out anew.
    PlacedMesh& NextPlacedMesh();
    /// Whether it was drawn through the same view, with the same paint, tint and clip.
    bool SameView(const PlacedMesh& last, const Paint& paint, const Affine& toPixels, Color tint) const;
    /// Works out what the triangles put on the screen, without the offset.
    void Place(PlacedMesh& into, const Paint& paint, std::span<const Vertex> vertices, std::span<const int> indices,
               const Affine& toPixels, Color tint);
    /// Adds them as placed, moved by the offset.
    void AddPlaced(PlacedMesh& placed, std::span<const int> indices);
    Vec2 ToScreen(Vec2 pixel) const { return {pixel.x, _screenSize.y - pixel.y}; }

    Vec2 _screenSize{};
    Affine _view;
    /// In pixels from the bottom left corner.
    Vec2 _offset{};
    float _opacity = 1;
    /// In pixels; the first is the whole screen.
    std::vector<Rect> _clips{Rect{}};
    std::optional<PixelRect> _clip;
    Rect _visibleArea;
    std::vector<Batch> _batches;
    LastingVector<ScreenVertex> _vertices;
    LastingVector<int> _indices;
    LastingVector<Item> _items;
    std::vector<std::shared_ptr<const MeshItems>> _meshes;
    std::vector<std::uint64_t> _vertexHashes;
    std::size_t _worldBatches = SIZE_MAX;
    std::size_t _worldItems = SIZE_MAX;
    /// Of the calls to AddTriangles in the last frames, in their order: a frame mostly draws what the one before drew,
    /// in the same order.
    std::vector<PlacedMesh> _triangles;
    std::size_t _trianglesAdded = 0;
    bool _addsRecorded = true;
    std::uint64_t _frame = 0;
    /// Counts every Reset, a frame drawn again included: what was written in one build is still in the storage in the
    /// next only.
    std::uint64_t _builds = 1;
};

} // namespace Mevo
