// What is drawn over the world, kept while it stays as it was, so that a pan moves the world under it and draws the
// interface again only where the world shows through it.
#pragma once

#include "engine/graphics/list/draw_list.h"
#include "engine/graphics/pictures/bitmap.h"
#include "engine/graphics/raster/blitter.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace Mevo {

/// What of an item drawn over the world decides its pixels, so that frames can be told apart by their items.
struct DrawnItem {
    std::uint64_t hash = 0;
    Vec2i offset{};
    PixelRect bounds;
    std::optional<PixelRect> clip;
    Paint paint;
    const PackedPicture* page = nullptr;
    /// Counted from the part's first batch, so that a change in how many batches come before moves nothing.
    std::size_t batch = 0;
    bool operator==(const DrawnItem&) const = default;
};
/// The items of the part's batches, and of each of its batches how many writes its picture had, if it is one in
/// memory, else none.
void DescribeDrawn(const Blitter::Part& part, std::vector<DrawnItem>& items, std::vector<std::size_t>& writes);
/// Whether the item, drawn from a picture in memory, reads texels of it that were written after its first `since`
/// writes: those it reads, and one more each way, which filtering reaches.
bool ReadsWritten(const DrawList& list, const DrawList::Item& item, std::size_t since);

/// The frame's pixels over the world, as three kinds: where what is drawn over the world leaves it as it is, the world
/// as it stands; where it hides the world, the same pixels whatever the world is, kept; and the rest, drawn over the
/// world anew. Every way of drawing a pixel over another gives as much of each colour or more over more of it, so a
/// pixel that comes out the same over black and over white comes out the same over anything; and each that mixes in
/// anything of its own changes black or white, so one that leaves both as they were leaves every colour so.
class OverlayLayer {
public:
    /// The batches from `part.firstBatch` on of the list, drawn over the world. Returns whether the layer holds what
    /// they draw. What changed is not taken in at once: a layer that changes in every frame is never kept. Made anew,
    /// it is drawn in `frame`, which Compose must then put together.
    bool Take(Blitter& blitter, const Blitter::Part& part, const FrameView& frame);
    /// The areas, cut from the whole frame, where the world shows through what is drawn over it and which the layer
    /// cannot make again itself: these are drawn over it anew, in every frame.
    std::span<const PixelRect> Mixed() const { return _mixed; }
    /// Where a few items drawn over the world differ from those the layer was made of, where they were and where they
    /// are: after Compose these are drawn anew over all the rest, rather than the layer made again.
    std::span<const PixelRect> Changed() const { return _changed; }
    /// Puts into `frame` what is not mixed: the world, from its picture, where its top left pixel lies at `origin` and
    /// which runs on from its far edges round to its near ones; what hides it, from the layer, unless the frame still
    /// holds that from the last time; and where the world shows through what lies over it, the world with what the
    /// layer's items mix into each pixel mixed over it again, in the same order and with the same rounding, without
    /// drawing them. Where there are many of them, another thread copies while this one does `meanwhile`, which must
    /// not touch those pixels. Given areas, not overlapping, `within`, it puts together only those.
    void Compose(const FrameView& frame, const FrameView& world, Vec2i origin, const std::function<void()>& meanwhile,
                 std::span<const PixelRect> within = {});
    /// Fewer pixels than this are put together by Compose on the calling thread alone, asking for the lines of a row a
    /// few rows ahead: handing them to another thread costs more of the processor than it saves, and they take little
    /// of a frame's time. Composing more, another thread copies beside it.
    static constexpr long long SharedPixels = 1'000'000;
    /// The frame was drawn otherwise since: what hides the world is copied into it again.
    void Overdrawn() { _inFrame = nullptr; }
    /// Held no longer.
    void Forget();

private:
    using Item = DrawnItem;
    /// Pixels of a row from `left` up to `right`: the world's, or the layer's from `from` on.
    struct Segment {
        int left = 0;
        int right = 0;
        int from = -1;
    };

    /// Finds what changed of the items the layer holds, or of the pictures in memory they are drawn from where they
    /// read them: false where more did than a small share of the frame, or items came or went.
    bool FindChanged(const Blitter::Part& part, Vec2i size);
    void Make(Blitter& blitter, const Blitter::Part& part, const FrameView& frame);
    /// How many kept pixels lie within each of the areas, summed.
    long long KeptWithin(std::span<const PixelRect> areas) const;
    /// Of the mixed areas, lists what the items mix into each pixel, where the layer can make it again; the rest
    /// stays mixed. `overBlack` holds what each area of `reach` came out over black; the frame holds it over white.
    void ListRemixed(Blitter& blitter, const Blitter::Part& part, const FrameView& frame,
                     std::span<const PixelRect> reach, const std::vector<std::vector<std::uint32_t>>& overBlack);

    bool _holds = false;
    Vec2i _size{};
    std::vector<Item> _items;
    /// Of each batch with a picture in memory, how many writes it had.
    std::vector<std::size_t> _writes;
    /// What the last frame drew over the world, when it was not held.
    std::vector<Item> _lastItems;
    std::vector<std::size_t> _lastWrites;
    std::vector<Item> _nextItems;
    std::vector<std::size_t> _nextWrites;

    std::vector<PixelRect> _mixed;
    /// A row of mixed pixels made again in every frame: what is mixed into its pixels lies from `from` in `_mixedIn`,
    /// `depth` sources for each, the first of every pixel of the row, then the second, and so on.
    struct Remixed {
        int y = 0;
        int left = 0;
        int right = 0;
        int depth = 0;
        std::size_t from = 0;
    };
    /// By row, then from left to right.
    std::vector<Remixed> _remixed;
    /// Of each row, its rows made again, from `_remixedRows[y]` up to `_remixedRows[y + 1]`.
    std::vector<std::size_t> _remixedRows;
    std::vector<std::uint32_t> _mixedIn;
    std::vector<PixelRect> _changed;
    /// The kept pixels, segment after segment, in room for so many.
    std::unique_ptr<std::uint32_t[]> _kept;
    std::size_t _keptRoom = 0;
    /// Of each row, its segments, from `_rows[y]` up to `_rows[y + 1]`.
    std::vector<Segment> _segments;
    std::vector<std::size_t> _rows;
    /// The frame that holds the kept pixels as they are, but within `_stale`, where something else was drawn into it
    /// after they were put there; null when none does.
    const std::uint32_t* _inFrame = nullptr;
    std::vector<PixelRect> _stale;
};

} // namespace Mevo
