// What lies beneath what moves in a still world, such as a walker or a sign that sways, kept so that a step of it
// draws only what is drawn from its own batch on rather than the ground under it again.
#pragma once

#include "engine/graphics/list/draw_list.h"
#include "engine/graphics/pictures/bitmap.h"
#include "engine/graphics/raster/blitter.h"
#include "engine/graphics/raster/packed_picture.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace Mevo {

/// In square tiles of the window, made where the world changes, the world as its batches before the first that changed
/// draw it. Each pixel of the world is each of its batches drawn in turn over the last, so these pixels, copied, and
/// the batches from there on drawn over them, come out as the world drawn whole would. What stands in front of what
/// moves comes after it in the order, and so is drawn over it. Where the batches beneath change, as when the ground
/// under a building placed changes, the tiles are drawn again there; where their items come or go, or change in frame
/// after frame, the tiles are made again.
class WorldBeneathLayer {
public:
    /// A tile's side, in pixels.
    static constexpr int TileSize = 64;

    /// Draws the batches of `world` into `picture` (the world's own, which may run round its edges from its origin)
    /// in `areas` of the window. `still` says that the world neither moved nor was drawn whole since the last frame,
    /// so that what is kept holds; otherwise it is dropped and the world drawn as ever.
    void Draw(Blitter& blitter, const Blitter::Part& world, Pixel background, const FrameView& picture,
              std::span<const PixelRect> areas, bool still);
    /// Held no longer.
    void Forget();

    /// How many tiles are kept, and below which batch they hold the world: for tests.
    std::size_t Tiles() const;
    std::size_t Below() const { return _below; }

private:
    struct Tile {
        PixelRect rect;
        PackedPicture picture;
        const PackedPicture* page = nullptr;
        /// Its pixels as a quad over its rectangle.
        DrawList copy;
        /// The last look it served in.
        std::uint64_t used = 0;
    };
    /// An item of the world as a frame draws it.
    struct Seen {
        std::uint64_t hash = 0;
        Vec2i offset{};
        PixelRect bounds;
        std::size_t batch = 0;
        bool operator==(const Seen&) const = default;
    };
    /// What an item takes from its batch.
    struct BatchLook {
        std::optional<PixelRect> clip;
        Paint paint;
        const PackedPicture* page = nullptr;
        /// How many writes its picture had, if it is one in memory.
        std::size_t writes = 0;
        bool operator==(const BatchLook&) const = default;
    };
    /// What differs from the last look.
    struct Change {
        /// The first batch in which anything differs, if any.
        std::optional<std::size_t> first;
        /// Where what changed before `_below` lies, in either look.
        PixelRect beneath;
        /// There was no last look, or items before `_below` came or went: the tiles are made again, rather than
        /// drawn again wherever the items after those lie.
        bool lost = false;
    };

    /// Compares the world as `world` draws it with the last look, which it then becomes.
    Change TakeLook(const Blitter::Part& world);
    /// Draws the batches before `_below` into the tiles, where `within` meets them.
    void DrawBeneath(Blitter& blitter, const Blitter::Part& world, Pixel background, std::span<Tile* const> tiles,
                     const PixelRect& within);
    /// The tile at column and row of the grid, made and yet to be drawn; null if it is kept.
    Tile* Make(int column, int row);
    void DropTiles();
    /// Of the tiles that `area` meets, how many pixels are not kept.
    long long Missing(const PixelRect& area) const;

    std::vector<Seen> _last;
    std::vector<BatchLook> _lastBatches;
    std::vector<Seen> _seen;
    std::vector<BatchLook> _batches;
    bool _looked = false;
    /// Texture::Changes() at the last look.
    std::uint64_t _textureChanges = 0;
    std::uint64_t _looks = 0;
    /// The batch before which the tiles hold the world, or 0 when none is chosen.
    std::size_t _below = 0;
    /// Whether the last look changed something before `_below` too.
    bool _lastBeneath = false;
    Vec2i _size{};
    int _columns = 0;
    int _rows = 0;
    /// For each square of the grid, its tile, if kept.
    std::vector<std::unique_ptr<Tile>> _grid;
    long long _keptPixels = 0;
    std::vector<Tile*> _drawn;
    std::vector<PixelRect> _inside;
    std::vector<std::uint32_t> _scratch;
    std::vector<PixelRect> _kept;
    std::vector<PixelRect> _plain;
    std::vector<Blitter::Part> _parts;
};

} // namespace Mevo
