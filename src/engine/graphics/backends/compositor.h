// Where there is no graphics card: frames are drawn on the processor into the window's own pixels, and only what
// changed is sent to the display.
#pragma once

#include "engine/graphics/backends/backend.h"
#include "engine/graphics/backends/beneath_layer.h"
#include "engine/graphics/backends/overlay_layer.h"
#include "engine/graphics/backends/page_cache.h"
#include "engine/graphics/backends/world_beneath_layer.h"
#include "engine/graphics/list/draw_list.h"
#include "engine/graphics/list/frame_damage.h"
#include "engine/graphics/pictures/bitmap.h"
#include "engine/graphics/pictures/picture_rows.h"
#include "engine/graphics/raster/blitter.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

struct SDL_Window;
struct SDL_Surface;

namespace Mevo {

class DisplayFrame;
class DisplayScroll;

/// The picture shrunk by a power of two to at most 128 texels a side, each texel the mean of those it covers, weighted
/// by how opaque they are: what stands in for a page that has made way while it is read again.
Bitmap SketchOf(const Bitmap& picture);
Bitmap SketchOf(const PictureRows& picture);

/// Pages are read on other threads, and what is on them appears a frame or two late rather than holding a frame up.
/// A page read once leaves a sketch of itself, which stands in for it after it has made way for others. Only a frame
/// that lacks an opaque page and its sketch, and so would have a hole, waits for all of its pages.
class Compositor final : public Backend {
public:
    /// Draws into the window, which must outlive the compositor.
    explicit Compositor(SDL_Window& window);
    /// Draws into pixels of its own, for pictures and measurements.
    explicit Compositor(Vec2i size);
    ~Compositor() override;

    bool OnGraphicsCard() const override { return false; }
    Vec2i OutputSize() const override;
    /// Takes its pages as it draws, since those that a frame needs depend on its damage.
    void Load(const DrawList&) override {}
    PageState PageStates() override { return {}; }
    /// A pan moves the world from under what the edge cut, which it then draws.
    bool RedrawsEdgeCuts() const override { return false; }
    bool ShowFrame(const DrawList& list, Color background, const FrameDamage& damage) override {
        return Submit(list, background, damage);
    }
    bool WantsNextFrame() const override { return IsReading() || IsSoft() || !_unshown.empty(); }
    bool OwnsEvent(const SDL_Event& event) const override;
    Bitmap Capture(const DrawList& list, Color background) override;

    /// Moves the kept frame, draws what `damage` names and sends that to the window; a soft frame, and a large one that
    /// moved the world under the rest, is sent at the start of the next. Returns whether it drew anything, which it
    /// does even for no damage when a page has come or the window lost its pixels.
    bool Submit(const DrawList& list, Color background, const FrameDamage& damage);
    /// The next frame is drawn whole, as after the window was uncovered.
    void RedrawAll() { _redrawAll = true; }
    /// Pages are being read, which the frames to come take in.
    bool IsReading() const { return _pages.IsReading(); }
    /// Every frame waits for all of its pages, as a photograph does: for comparing frames drawn in different ways.
    void WaitForPages() { _waitsForPages = true; }
    /// Drops every page and sketch; the pages are read again when they are next drawn.
    void Forget() override;
    void Outdate() override {
        _pages.Outdate();
        _settling = true;
    }
    /// The frame as it was last drawn; after frames that the display moved, only what was sent of them is.
    Bitmap Picture() const;
    /// How many frames the display moved itself, and were sent only in part.
    std::uint64_t MovedOnDisplay() const { return _movedOnDisplay; }
    /// Whether the window's pixels are shared with the display, which reads them as they are sent, rather than
    /// handed to the graphics library.
    bool SharesPixels() const { return _shared != nullptr; }
    /// Whether there are pixels to draw the window in.
    bool HasPixels() const;
    /// While the world zooms, it is drawn at half the size and stretched over the window, under what is drawn over
    /// it; once it has rested for `SoftFramesAtRest` frames it is drawn sharp. A compositor for a window does so from
    /// the start.
    void SoftenZooms(bool softens) { _softensZooms = softens; }
    /// How many frames after the last that zoomed the world stays soft, unless something else asks for it whole.
    static constexpr int SoftFramesAtRest = 4;
    /// A frame of this many pixels or more that moved the world is sent at the start of the next, while that draws the
    /// strips it uncovers: below it the display's copy is short, and handing the strips to another thread costs more
    /// than it saves. `SendPansLate(true)` sends every such frame so.
    static constexpr long long LatePanPixels = 4'000'000;
    void SendPansLate(bool always) { _latePanPixels = always ? 0 : LatePanPixels; }
    /// The last frame shows the world soft: the next is drawn sharp, whatever its damage.
    bool IsSoft() const { return _soft; }

    /// Rasterises a list in memory, with every page it needs. Needs no window.
    static Bitmap Photograph(const DrawList& list, Color background, int width, int height);

private:
    /// A page as it was read, and its sketch.
    struct ReadPage {
        PackedPicture picture;
        PackedPicture sketch;
    };
    /// A texture's sketch serves both of its sizes.
    using SketchKey = std::pair<std::uint64_t, bool>;

    /// The sketch of the paint's texture, or null.
    const PackedPicture* Sketch(const Paint& paint) const;
    /// How pages are made for the blitter, and their sketches kept.
    PageCache<PackedPicture, ReadPage>::Upload Upload();
    /// The world into its own picture, moved and drawn anew where `damage` says, then that and the rest into the frame.
    /// Returns whether the frame was put together with the kept layer of what is drawn over the world.
    /// Where `displayMoves`, the display moved the frame, and only its areas are put together.
    bool DrawInLayers(const DrawList& list, Color background, const FrameDamage& damage, const FrameView& frame,
                      bool displayMoves);
    /// Draws the world's batches of `list` anew in `areas` of the window, wherever they lie in the world's picture;
    /// where `still` (the world neither moved nor was drawn whole since the last frame), over what is kept beneath what
    /// moves in it.
    void DrawWorld(const DrawList& list, Color background, std::span<const PixelRect> areas, bool still);
    /// Where the items of the textures whose pages came in this frame lie on the screen, into `_pageAreas`; false, with
    /// none, where that is more than a quarter of the screen.
    bool WherePagesCame(const DrawList& list);
    /// Of each area of the window, its parts that lie on one side of each seam of the world's picture.
    void CutAtSeams(std::span<const PixelRect> areas, std::vector<PixelRect>& parts) const;
    /// The world at half the size, stretched under the rest.
    void DrawSoftly(const DrawList& list, Color background, const FrameView& frame);
    /// Where this frame is drawn; false when there is nowhere.
    bool Target(FrameView& frame, bool& redrawAll);
    void Present(std::span<const PixelRect> areas);
    /// Sends what `_unshown` names to the display, before anything is drawn into the window's pixels again.
    void ShowUnshown();
    /// Runs `draw`, which must not touch the window's pixels, on whichever thread comes to it first, while this one
    /// sends what `_unshown` names.
    void ShowUnshownWhile(const std::function<void()>& draw);

    SDL_Window* _window = nullptr;
    /// The window's own pixels, when they are in the blitter's order.
    SDL_Surface* _surface = nullptr;
    /// Otherwise, and without a window, the frame is kept here.
    std::vector<std::uint32_t> _ownPixels;
    Vec2i _frameSize{};
    bool _redrawAll = true;
    bool _waitsForPages = false;
    bool _softensZooms = false;
    long long _latePanPixels = LatePanPixels;
    bool _soft = false;
    /// Frames that the world may still stay soft without zooming.
    int _softFramesLeft = 0;
    /// The screen changed wholesale, by a zoom or a scene, and the memory freed meanwhile is given back once it rests.
    bool _settling = false;

    /// While a frame is drawn over the world on the screen, the world alone, so that a pan moves it from under what
    /// stays in place. Its pixels are a page of the second pass, which puts the rest over it. A pan moves no pixel of
    /// it: the window's top left corner moves instead, and the picture runs on from its far edges round to its near
    /// ones, so that what the pan uncovers is drawn where what it pushed out was.
    PackedPicture _world;
    /// Where in the world's picture the window's top left pixel lies.
    Vec2i _worldOrigin{};
    bool _worldDrawn = false;
    /// The world's picture over the whole frame, under what is drawn over it, and the corner it was made for.
    DrawList _worldCopy;
    Vec2i _worldCopyOrigin{};
    /// Areas cut at the seams of the world's picture, and what of some lies within a frame's areas.
    std::vector<PixelRect> _cut;
    std::vector<PixelRect> _within;
    /// What is drawn over the world, kept while it stays as it was, so that a pan draws it again only where the world
    /// shows through it.
    OverlayLayer _overlay;
    /// What lies beneath what moves over a still screen, and what of a frame's areas it does not hold.
    BeneathLayer _beneath;
    /// What lies beneath what moves in the world, such as its walkers.
    WorldBeneathLayer _worldBeneath;
    std::vector<PixelRect> _rest;
    /// The world at half the size while it zooms, and the same stretched over the frame.
    PackedPicture _softWorld;
    DrawList _softCopy;

    Blitter _blitter;
    PageCache<PackedPicture, ReadPage> _pages;
    /// A few texels each, kept while the compositor lives.
    std::map<SketchKey, PackedPicture> _sketches;
    std::vector<const PackedPicture*> _batchPages;
    /// Of each batch, the page found for it, which it draws from in this frame.
    std::vector<PageCache<PackedPicture, ReadPage>::Page*> _batchEntries;
    /// Whether the last Submit found them, after its Load.
    bool _batchPagesFound = false;
    std::vector<PixelRect> _areas;
    /// Where pages that came in this frame are drawn, while the world moves; and with what moved in the world.
    std::vector<PixelRect> _pageAreas;
    std::vector<PixelRect> _pageWorldAreas;
    /// A soft frame, or a large one that moved the world under the rest, drawn into the window's pixels and not yet
    /// sent to the display. It is sent at the start of the next frame, while that draws the world into a picture of its
    /// own (at half the size, or the strips a pan uncovered) beside it on other threads, since the display's copy of
    /// the window's pixels holds up the thread that sends them; nothing writes into those pixels before it is sent.
    std::vector<PixelRect> _unshown;
    /// Moves what the display shows of the window, where it can.
    std::unique_ptr<DisplayScroll> _display;
    /// The window's pixels, where they are shared with the display; null where the library holds them.
    std::unique_ptr<DisplayFrame> _shared;
    /// Of the pixels shared, those the last frame was drawn in, and from one row to the next.
    const std::uint32_t* _sharedPixels = nullptr;
    int _sharedStride = 0;
    /// The last frame was moved by the display and sent only in part: the window's own pixels hold only that part.
    bool _sentInPart = false;
    std::uint64_t _movedOnDisplay = 0;
};

} // namespace Mevo
