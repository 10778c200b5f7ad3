// What a piece of a canvas or a renderer added to a draw list, held to be added again in a later frame while
// nothing that decided it changes.
#pragma once

#include "engine/graphics/list/paint.h"
#include "engine/graphics/list/placed_mesh.h"
#include "engine/math/geometry.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Mevo {

class DrawList;

/// Where something recorded was last written in the list, and in which of its builds. The list's storage holds what
/// a build wrote: while the next build reaches the same place with the same batch, what was recorded is still there as
/// it stands, and is handed on without being written again.
struct ListPlacement {
    std::uint64_t build = 0;
    std::size_t vertices = 0;
    std::size_t indices = 0;
    std::size_t items = 0;
    /// The offset its vertices were written with.
    Vec2 offset{};
};

/// What one piece of a canvas added to a list, and what of the list decided it, so that while neither it nor the list
/// changes it is added again as it stands instead of being worked out anew: its quads, and the triangles of each call
/// that added them, with what told those apart. Its vertices are kept before the offset, so that what holds no clip is
/// added at another offset just as it would be placed there anew.
class RecordedQuads {
public:
    /// The next drawing is worked out anew.
    void Clear() { _valid = false; }

private:
    friend class DrawList;

    /// Items of one paint and clip, in a row.
    struct Strip {
        Paint paint;
        std::optional<PixelRect> clip;
        int items = 0;
        int vertices = 0;
        int indices = 0;
        /// Whether any of its items is triangles, told apart by the list's meshes.
        bool meshes = false;
        /// Its batch, and its first vertex there, when it was last written.
        mutable int listBatch = -1;
        mutable int listFirst = -1;
    };
    /// A quad, or the triangles of one call.
    struct Item {
        std::uint64_t hash = 0;
        PixelRect bounds;
        int vertices = 0;
        int indices = 0;
        /// Each of its triangles as an item of its own; none for a quad.
        std::shared_ptr<const MeshItems> mesh;
    };

    std::vector<Strip> _strips;
    /// Their bounds are those at the offset it was last added at.
    mutable std::vector<Item> _items;
    /// Of the items in turn, each counted from its own first vertex.
    std::vector<int> _indices;
    /// Before the offset.
    std::vector<ScreenVertex> _vertices;
    /// How many calls added triangles in it: added again, it passes over what the list keeps of those calls, so that
    /// they and the calls after them find what they placed in the last frame that made them.
    std::size_t _triangleCalls = 0;
    Affine _view;
    /// The offset its items' bounds hold.
    mutable Vec2 _offset{};
    /// Where it began.
    std::optional<PixelRect> _clip;
    /// Whether any of its strips is clipped: a clip moved by the offset is rounded otherwise than one made there.
    bool _clipped = false;
    float _opacity = 1;
    Vec2 _screenSize{};
    bool _valid = false;
    /// Where it was last written in the list.
    mutable ListPlacement _placed;
};

/// The same for a single quad, or nothing, in one piece, for what draws no more than that.
class RecordedQuad {
public:
    void Clear() { _valid = false; }

private:
    friend class DrawList;

    /// Before the offset.
    std::array<ScreenVertex, 4> _vertices{};
    Paint _paint;
    std::uint64_t _hash = 0;
    /// At the offset it was last added at.
    mutable PixelRect _bounds;
    std::array<std::uint8_t, 6> _corners{};
    bool _valid = false;
    bool _empty = false;
    float _opacity = 1;
    Affine _view;
    /// The offset its bounds hold.
    mutable Vec2 _offset{};
    Vec2 _screenSize{};
    mutable ListPlacement _placed;
    mutable int _listBatch = -1;
    mutable int _listFirst = -1;
};

} // namespace Mevo
