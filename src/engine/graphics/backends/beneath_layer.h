// What lies beneath the part of the interface that moves on a still screen, such as a hand that taps, kept so that a
// frame draws only what moves over it rather than every layer under it again.
#pragma once

#include "engine/graphics/backends/overlay_layer.h"
#include "engine/graphics/list/draw_list.h"
#include "engine/graphics/pictures/bitmap.h"
#include "engine/graphics/raster/blitter.h"
#include "engine/graphics/raster/packed_picture.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace Mevo {

/// Over a rectangle round what moves, the frame as the world and the interface's batches before the first that
/// changed draw it. Each pixel of a frame is each of its batches drawn in turn over the last, so these pixels, copied,
/// and the batches from there on drawn over them, come out as the frame drawn whole would. Where the world or those
/// batches change under it, as when a picture they draw from is written to, it is drawn again there. The same items
/// in batches split or joined otherwise are drawn in the same order, so the kept batches are followed through that.
class BeneathLayer {
public:
    /// Cuts areas of the window where the world's picture runs round its edges.
    using Cut = std::function<void(std::span<const PixelRect>, std::vector<PixelRect>&)>;

    /// Draws into `frame` the parts of `areas` that it holds what lies beneath for: `parts[0]` is the world, copied
    /// from its own picture, and `parts[1]` the interface over it. What is left of `areas` goes into `rest`, to be
    /// drawn as ever. `worldAreas` are where the world's picture was drawn anew in this frame.
    void Draw(Blitter& blitter, std::span<const Blitter::Part, 2> parts, Pixel background, const FrameView& frame,
              std::span<const PixelRect> worldAreas, std::span<const PixelRect> areas, std::vector<PixelRect>& rest,
              const Cut& cut);
    /// Held no longer, as when the world moved under the interface or its pages were dropped.
    void Forget();

private:
    using Item = DrawnItem;
    /// The interface as a frame draws it: its items, and of each of its batches how many writes its picture in
    /// memory had.
    struct Look {
        std::vector<Item> items;
        std::vector<std::size_t> writes;
        bool operator==(const Look&) const = default;
    };

    /// What differs between two frames' looks of the interface.
    struct Change {
        /// The first batch in which they differ, if any.
        std::optional<std::size_t> first;
        /// Where what differs lies in either.
        PixelRect moved;
        /// Whether what is kept beneath no longer holds.
        bool beneath = false;
        /// Where what changed beneath meets what is kept, to be drawn there again.
        PixelRect beneathMoved;
    };

    /// Compares the interface as `part` draws it with the last frame's look, which it then becomes: only the items
    /// that differ are written.
    Change TakeLook(const Blitter::Part& part);
    void Make(Blitter& blitter, std::span<const Blitter::Part, 2> parts, Pixel background, const FrameView& frame,
              std::size_t below, const PixelRect& area, const Cut& cut);
    /// Draws the world and the batches before `_below` into the kept pixels, in `areas` of the window.
    void DrawBeneath(Blitter& blitter, std::span<const Blitter::Part, 2> parts, Pixel background,
                     std::span<const PixelRect> areas, const Cut& cut);

    /// What an item takes from its batch.
    struct BatchLook {
        std::optional<PixelRect> clip;
        Paint paint;
        const PackedPicture* page = nullptr;
        bool operator==(const BatchLook&) const = default;
    };

    Look _last;
    /// Of each of the last look's items, what a frame compares first, packed apart from the rest so that a look of
    /// the interface as it was reads as little as it can.
    struct Key {
        std::uint64_t hash = 0;
        PixelRect bounds;
        Vec2i offset{};
        std::size_t batch = 0;
    };
    std::vector<Key> _keys;
    /// Of the last look's batches, and of this frame's.
    std::vector<BatchLook> _lastBatches;
    std::vector<BatchLook> _batches;
    /// Whether each batch gives its items what it gave them in the last frame.
    std::vector<std::uint8_t> _batchAsBefore;
    std::vector<std::size_t> _writes;
    /// Texture::Changes() at the last look.
    std::uint64_t _textureChanges = 0;
    /// The first batch that changed in the last frame, and where what changed lay.
    std::optional<std::size_t> _lastChange;
    PixelRect _lastMoved;

    bool _holds = false;
    /// The first batch of the interface that is not beneath. What the batches before it drew in the last frame is
    /// kept.
    std::size_t _below = 0;
    Vec2i _size{};
    /// Of the window.
    PixelRect _area;
    PackedPicture _picture;
    /// The kept pixels as a quad over their rectangle.
    DrawList _copy;
    std::vector<PixelRect> _cut;
    std::vector<PixelRect> _inside;
};

} // namespace Mevo
