// Draws a draw list into pixels in memory, as the graphics card would: filtered textures, blending, clipping.
#pragma once

#include "engine/graphics/list/draw_list.h"
#include "engine/graphics/pictures/bitmap.h"
#include "engine/graphics/raster/packed_picture.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace Mevo {

class WorkerPool;
namespace Blitting {
struct SpanTables;
class TurnedCopies;
} // namespace Blitting

/// Pixels that the blitter draws into: a word each, red in bits 16 to 23, green 8 to 15 and blue 0 to 7. The top
/// byte is not kept.
struct FrameView {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    /// Pixels from the start of one row to the next.
    int stride = 0;
    /// Where the frame's first pixel lies among `pixels`, each way from 0 up to the size: the frame runs round their
    /// edges, so that its pixel p is at (p + origin) modulo the size, as a picture that scrolls through its origin
    /// keeps it.
    Vec2i origin{};
};

class Blitter {
public:
    /// Draws on the threads shared by the game's work.
    Blitter();
    /// Draws on this many threads of its own, the caller's among them.
    explicit Blitter(int threads);
    ~Blitter();
    Blitter(const Blitter&) = delete;
    Blitter& operator=(const Blitter&) = delete;

    /// Batches of a list, in its order: `pages[i]` fills the triangles of batch `firstBatch + i`; a batch with a
    /// texture but without a page is left out.
    struct Part {
        const DrawList* list = nullptr;
        std::size_t firstBatch = 0;
        std::size_t batchCount = 0;
        std::span<const PackedPicture* const> pages;
        /// Drawn this many times its size, as into a smaller picture than the list was made for, then moved this many
        /// whole pixels right and down.
        float scale = 1;
        Vec2i shift{};
    };

    /// Fills `areas` of the frame, which must not overlap, with the background and draws the parts inside them, one
    /// after the other, bilinear and with straight alpha. A pixel comes out the same whatever the areas, and what is
    /// moved by whole pixels comes out the same moved, so that damage drawn over a kept or a moved frame leaves no
    /// seam.
    void Draw(std::span<const Part> parts, Pixel background, const FrameView& frame, std::span<const PixelRect> areas);
    /// The same, with the rows of the primitives drawn by other kernels than those of the widest lanes the processor
    /// has: ones that look at what a row would put down, as well as or instead of putting it down.
    void Draw(std::span<const Part> parts, Pixel background, const FrameView& frame, std::span<const PixelRect> areas,
              const Blitting::SpanTables& kernels);
    /// The whole list.
    void Draw(const DrawList& list, std::span<const PackedPicture* const> pages, Pixel background,
              const FrameView& frame, std::span<const PixelRect> areas);

    /// How many turned quads it keeps pictures of, to be copied from where only their place changes.
    std::size_t TurnedCopiesKept() const;

    /// What a primitive holds, for the workers: defined with the drawing.
    struct Primitive;
    struct Band;
    /// An area and the bands it is cut into.
    struct Split;

private:
    void Prepare(const Part& part, const PixelRect& reach);
    /// Whether the pixels of a rectangle that is not empty may meet an area: false only where none does.
    bool MayMeet(const PixelRect& rect) const;
    /// Finds for each cell of the coarse grid the areas that meet it, once the areas and the grid are set.
    void Index();
    /// Whether the rectangle, within the frame and not empty, shares a pixel with an area.
    bool Meets(const PixelRect& rect) const;
    /// Calls `use(split)` once with each split whose area may meet the rectangle, which must be within the frame and
    /// not empty.
    template <class Use>
    void EachSplitNear(const PixelRect& rect, const Use& use) const;
    /// Calls `visit(index)` with the index of each split listed in the grid's cells that the rectangle lies in, a split
    /// in several cells once for each, until a call returns true; returns whether one did.
    template <class Visit>
    bool AnyInCells(const PixelRect& rect, const Visit& visit) const;
    /// Lists in each band the primitives that meet it, in the order they are drawn.
    void Sort();
    void DrawBand(const Band& band) const;
    /// Puts the primitive that draws a turned quad, given as its two triangles with bounds that nothing cuts, from a
    /// copy of it, if one is kept or it was drawn before; within `clip`. Returns whether the copy stands for it.
    bool DrawsTurnedCopy(std::array<Primitive, 2> triangles, const PixelRect& clip);
    /// Draws primitives into a frame of their own, as a band over all of it, leaving what is being drawn as it was.
    void DrawApart(std::span<const Primitive> primitives, const FrameView& frame, std::uint32_t background);

    std::vector<Primitive> _primitives;
    std::vector<Band> _bands;
    std::vector<Split> _splits;
    /// Where each job that a thread takes begins among the bands, and after the last, where the bands end.
    std::vector<std::size_t> _jobs;
    /// The primitives of each band in turn.
    std::vector<std::uint32_t> _sorted;
    /// While they are sorted, the bands that each primitive meets in turn, and where each primitive's end.
    std::vector<std::uint32_t> _met;
    std::vector<std::size_t> _metEnds;
    /// Within the frame.
    std::vector<PixelRect> _areas;
    /// Of each row of cells of a coarse grid over the frame, a bit for each cell that an area meets.
    std::vector<std::uint64_t> _cells;
    int _cellShift = 0;
    /// Of each cell of the grid, row after row of `_cellColumns`, the splits that meet it: from `_cellStarts[cell]`
    /// up to `_cellStarts[cell + 1]` in `_cellSplits`. Empty while there are few areas, which are each looked at.
    std::vector<std::uint32_t> _cellStarts;
    std::vector<std::uint32_t> _cellSplits;
    int _cellColumns = 0;
    /// Of each split, the last rectangle that EachSplitNear looked at it for, so that one that lies in several cells
    /// is handed on once.
    mutable std::vector<std::uint32_t> _splitSeen;
    mutable std::uint32_t _seenMark = 0;
    /// The areas are the whole frame.
    bool _drawsAll = false;
    /// Of a batch's triangles, those to look at: from the first up to, not including, the second.
    std::vector<std::pair<int, int>> _ranges;
    FrameView _frame;
    std::uint32_t _background = 0;
    /// Null for the widest the processor has.
    const Blitting::SpanTables* _kernels = nullptr;

    /// Made once a turned quad is drawn.
    std::unique_ptr<Blitting::TurnedCopies> _copies;
    std::unique_ptr<WorkerPool> _ownWorkers;
    WorkerPool* _workers = nullptr;
};

} // namespace Mevo
