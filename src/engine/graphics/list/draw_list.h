// One frame's triangles in drawing order, gathered into as few batches as that order allows.
#pragma once

#include "engine/graphics/list/lasting_vector.h"
#include "engine/graphics/list/mesh.h"
#include "engine/graphics/list/paint.h"
#include "engine/graphics/list/placed_mesh.h"
#include "engine/graphics/list/recorded_quads.h"
#include "engine/math/color.h"
#include "engine/math/geometry.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace Mevo {

struct Sprite;

/// Which ways of handing on what an earlier frame drew are used: all of them, unless a benchmark weighs them.
struct ListReuse {
    /// What a canvas's tree recorded.
    bool trees = true;
    /// What a renderer that marks its changes recorded.
    bool renderers = true;
    /// Recorded quads left where the last build wrote them.
    bool quadsInPlace = true;
    /// What a call that adds triangles placed in the last frame.
    bool meshes = true;
    /// Placed triangles left where the last build wrote them.
    bool meshesInPlace = true;
};

/// Every `toWorld` takes the given points to the space being drawn: world units, or for what is drawn in screen
/// space, pixels from the bottom left corner.
class DrawList {
public:
    using Reuse = ListReuse;
    /// What this list hands on.
    Reuse reuse;

    using ScreenVertex = Mevo::ScreenVertex;
    using MeshItems = Mevo::MeshItems;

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

    /// Adds what was recorded, if it was recorded under the same view, clip, opacity and screen size, and at the same
    /// offset unless none of it is clipped: moved by whole pixels, unclipped vertices and bounds come out as placed
    /// there anew.
    bool AddRecorded(const RecordedQuads& recorded);
    /// Unclipped only.
    bool AddRecorded(const RecordedQuad& recorded);
    /// Where the list stands, for EndRecording.
    struct Mark {
        std::size_t vertices = 0;
        std::size_t indices = 0;
        std::size_t items = 0;
        /// Calls that added triangles.
        std::size_t triangleCalls = 0;
    };
    Mark BeginRecording() const { return {_vertices.size(), _indices.size(), _items.size(), _trianglesAdded}; }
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
    /// more, to check it: nothing recorded or placed in an earlier frame is handed on, and what changes from frame to
    /// frame takes it for the same frame.
    void Reset(Vec2 screenSize, bool again = false);
    /// Counts the frames.
    std::uint64_t Frame() const { return _frame; }
    /// False while a frame is drawn again to check it: what a caller worked out for an earlier frame is not to be
    /// handed on either.
    bool HandsOn() const { return _handsOn; }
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
    /// The items of `count` batches from `firstBatch` on (the items come in the order of their batches).
    std::span<const Item> ItemsOfBatches(std::size_t firstBatch, std::size_t count) const;
    const std::vector<std::shared_ptr<const MeshItems>>& Meshes() const { return _meshes; }
    /// One triangle of an item of triangles.
    Item Triangle(const Item& item, std::size_t triangle) const;
    Vec2 ScreenSize() const { return _screenSize; }

private:
    ListPlacement Here() const { return {_builds, _vertices.size(), _indices.size(), _items.size(), _offset}; }
    /// Whether the last build wrote what was written at `placed`, which is where the list stands now.
    bool StillPlaced(const ListPlacement& placed) const;
    /// Grows the list over what it holds already, from the last build.
    void Skip(std::size_t vertices, std::size_t indices, std::size_t items);
    /// Adds vertices given before the offset, as Place would.
    void AddUnmoved(const ScreenVertex* from, std::size_t count);
    /// The list's vertices from `from` on, before the offset.
    void CopyUnmoved(std::size_t from, std::size_t count, ScreenVertex* into) const;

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
    /// What this call placed in the last frame, to be reused or worked out anew. A call of a mesh (its stamp not zero)
    /// that finds another's placing at its place takes its own from further on, where calls before it that came or
    /// went have moved it, and leaves the other's for the call that wants it.
    PlacedMesh& NextPlacedMesh(std::uint64_t stamp = 0);
    /// Where the last frame's placing of the mesh with this stamp stands among those not yet drawn in this frame, or
    /// SIZE_MAX.
    std::size_t FindPlaced(std::uint64_t stamp);
    /// The placing of the mesh with this stamp went from one place to another.
    void MovePlaced(std::uint64_t stamp, std::size_t from, std::size_t to);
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
    /// Of each vertex, its position before the offset, which a recording keeps.
    LastingVector<Vec2> _unmoved;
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
    /// Of _triangles from where the first call of this frame missed its own on: each mesh's stamp and its place, by
    /// stamp. Made once a frame, when first asked for.
    std::vector<std::pair<std::uint64_t, std::size_t>> _placedByStamp;
    bool _placedByStampKnown = false;
    /// False while a frame is drawn again to check it: nothing of an earlier frame is handed on.
    bool _handsOn = true;
    std::uint64_t _frame = 0;
    /// Counts every Reset, a frame drawn again included: what was written in one build is still in the storage in the
    /// next only.
    std::uint64_t _builds = 1;
};

} // namespace Mevo
