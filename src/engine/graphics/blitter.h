// Draws a draw list into pixels in memory, as the graphics card would: filtered textures, blending, clipping.
#pragma once

#include "engine/graphics/bitmap.h"
#include "engine/graphics/draw_list.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <thread>
#include <utility>
#include <vector>

namespace Mevo {

/// A picture as the blitter reads it: a word a pixel, alpha in the top byte, then red, green and blue.
struct PackedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    /// A bit a texel, row after row, each row starting a word of its own: set where the texel is not wholly clear.
    /// Spans leave out what reads only clear texels without reading it; a list of another length leaves out nothing.
    std::vector<std::uint64_t> drawn;
    /// The same, set where the texel is wholly opaque. Whatever reads only such texels hides what it is drawn over.
    std::vector<std::uint64_t> opaque;

    int WordsARow() const { return (width + 63) / 64; }

    /// Optionally in shades of grey.
    static PackedPicture From(const Bitmap& bitmap, bool grey = false);
    /// Copies `area` of `bitmap` to the same place here.
    void Update(const Bitmap& bitmap, const PixelRect& area, bool grey);
    std::size_t Bytes() const { return pixels.size() * sizeof(std::uint32_t); }
};

/// Pixels that the blitter draws into: a word each, red in bits 16 to 23, green 8 to 15 and blue 0 to 7. The top
/// byte is not kept.
struct FrameView {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    /// Pixels from the start of one row to the next.
    int stride = 0;
};

class Blitter {
public:
    /// Draws on this many threads, the caller's among them.
    explicit Blitter(int threads = DefaultThreads());
    ~Blitter();
    Blitter(const Blitter&) = delete;
    Blitter& operator=(const Blitter&) = delete;

    /// A few, leaving the other cores to the game and the system.
    static int DefaultThreads();

    /// Batches of a list, in its order: `pages[i]` fills the triangles of batch `firstBatch + i`; a batch with a
    /// texture but without a page is left out.
    struct Part {
        const DrawList* list = nullptr;
        std::size_t firstBatch = 0;
        std::size_t batchCount = 0;
        std::span<const PackedPicture* const> pages;
    };

    /// Fills `areas` of the frame, which must not overlap, with the background and draws the parts inside them, one
    /// after the other, bilinear and with straight alpha. A pixel comes out the same whatever the areas, and what is
    /// moved by whole pixels comes out the same moved, so that damage drawn over a kept or a moved frame leaves no
    /// seam.
    void Draw(std::span<const Part> parts, Pixel background, const FrameView& frame, std::span<const PixelRect> areas);
    /// The whole list.
    void Draw(const DrawList& list, std::span<const PackedPicture* const> pages, Pixel background,
              const FrameView& frame, std::span<const PixelRect> areas);

    /// What a primitive holds, for the workers: defined with the drawing.
    struct Primitive;
    struct Band;
    /// An area and the bands it is cut into.
    struct Split;

private:
    void Prepare(const Part& part, const PixelRect& reach);
    /// Whether the pixels from (left, top) to (right, bottom), both included, may meet an area: false only where none
    /// does.
    bool MayMeet(int left, int top, int right, int bottom) const;
    /// Lists in each band the primitives that meet it, in the order they are drawn.
    void Sort();
    void DrawBand(const Band& band) const;
    /// Runs `work` for each of `count` jobs on every thread, the caller's too, and returns when all are done.
    void RunOnAll(int count, const std::function<void(int)>& work);
    void Serve();

    std::vector<Primitive> _primitives;
    std::vector<Band> _bands;
    std::vector<Split> _splits;
    /// The primitives of each band in turn.
    std::vector<std::uint32_t> _sorted;
    /// Within the frame.
    std::vector<PixelRect> _areas;
    /// Of each row of cells of a coarse grid over the frame, a bit for each cell that an area meets.
    std::vector<std::uint64_t> _cells;
    int _cellShift = 0;
    /// The areas are the whole frame.
    bool _drawsAll = false;
    /// Of a batch's triangles, those to look at: from the first up to, not including, the second.
    std::vector<std::pair<int, int>> _runs;
    FrameView _frame;
    std::uint32_t _background = 0;

    std::vector<std::thread> _workers;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _finished;
    const std::function<void(int)>* _work = nullptr;
    int _jobCount = 0;
    std::atomic<int> _nextJob{0};
    std::uint64_t _round = 0;
    int _busy = 0;
    bool _stopping = false;
};

} // namespace Mevo
