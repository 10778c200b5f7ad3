#include "engine/graphics/backends/compositor.h"

#include "engine/graphics/backends/display_frame.h"
#include "engine/graphics/backends/display_scroll.h"

#include "engine/graphics/list/damage_tracker.h"
#include "engine/graphics/pictures/sdl.h"
#include "engine/graphics/pictures/texture.h"
#include "engine/log/log.h"
#include "engine/threads/worker_pool.h"

#include <malloc.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <memory>

namespace Mevo {
namespace {

/// At most this many texels a side.
constexpr int SketchSize = 128;

/// Whether the blitter can draw straight into these pixels.
bool IsBlitterOrder(const SDL_Surface& surface) {
    const SDL_PixelFormat& format = *surface.format;
    return format.BytesPerPixel == 4 && format.Rmask == 0xFF0000 && format.Gmask == 0xFF00 && format.Bmask == 0xFF &&
           surface.pitch % 4 == 0;
}

/// Moves the picture `by` pixels right and down; what it uncovers keeps what was there.
void Scroll(const FrameView& frame, Vec2i by) {
    const int width = frame.width - std::abs(by.x);
    const int height = frame.height - std::abs(by.y);
    if (width <= 0 || height <= 0) {
        return;
    }
    const auto row = [&](int y) { return frame.pixels + static_cast<std::ptrdiff_t>(y) * frame.stride; };
    const auto move = [&](int y) {
        std::memmove(row(y) + std::max(by.x, 0), row(y - by.y) + std::max(-by.x, 0),
                     static_cast<std::size_t>(width) * sizeof(std::uint32_t));
    };
    if (by.y > 0) {
        for (int y = frame.height - 1; y >= by.y; --y) move(y);
    } else {
        for (int y = 0; y < frame.height + by.y; ++y) move(y);
    }
}

/// The sketch of the picture, whose texel at column x of row y is at(x, y).
template <class Picture>
Bitmap Sketch(const Picture& picture, const auto& at) {
    int factor = 1;
    while (std::max(picture.Width(), picture.Height()) > SketchSize * factor) {
        factor *= 2;
    }
    Bitmap sketch((picture.Width() + factor - 1) / factor, (picture.Height() + factor - 1) / factor);
    // Texture coordinates run over the whole of both, so where a side does not divide, each texel takes its share of
    // the picture, a texel more or less, rather than the sketch running ahead of the picture across it.
    const auto from = [](int texel, int whole, int part) {
        return static_cast<int>(std::int64_t{texel} * whole / part);
    };
    for (int y = 0; y < sketch.Height(); ++y) {
        for (int x = 0; x < sketch.Width(); ++x) {
            std::array<std::uint64_t, 3> colour{};
            std::uint64_t alpha = 0;
            std::uint64_t count = 0;
            const int bottom = from(y + 1, picture.Height(), sketch.Height());
            const int right = from(x + 1, picture.Width(), sketch.Width());
            for (int row = from(y, picture.Height(), sketch.Height()); row < bottom; ++row) {
                for (int column = from(x, picture.Width(), sketch.Width()); column < right; ++column) {
                    const Pixel& texel = at(column, row);
                    colour[0] += std::uint64_t{texel.r} * texel.a;
                    colour[1] += std::uint64_t{texel.g} * texel.a;
                    colour[2] += std::uint64_t{texel.b} * texel.a;
                    alpha += texel.a;
                    ++count;
                }
            }
            const auto mean = [&](std::uint64_t sum) {
                return alpha == 0 ? std::uint8_t{0} : static_cast<std::uint8_t>((sum + alpha / 2) / alpha);
            };
            sketch.At(x, y) = {mean(colour[0]), mean(colour[1]), mean(colour[2]),
                               static_cast<std::uint8_t>((alpha + count / 2) / count)};
        }
    }
    return sketch;
}

} // namespace

Bitmap SketchOf(const Bitmap& picture) {
    return Sketch(picture, [&](int x, int y) -> const Pixel& { return picture.At(x, y); });
}

Bitmap SketchOf(const PictureRows& picture) {
    return Sketch(picture, [&](int x, int y) -> const Pixel& { return picture.Row(y)[x]; });
}

PageCache<PackedPicture, Compositor::ReadPage>::Upload Compositor::Upload() {
    return {
        .prepare =
            [](const std::string& path, bool grey) {
                const Sdl::ThreadCleanup cleanup;
                // The sketch first, while the whole picture is there; then it is packed as its rows are let go.
                PictureRows picture(path);
                PackedPicture sketch = PackedPicture::From(SketchOf(picture), grey);
                return ReadPage{PackedPicture::From(picture, grey), std::move(sketch)};
            },
        .take =
            [this](const PageKey& key, ReadPage read) {
                _sketches.try_emplace(SketchKey{std::get<0>(key), std::get<1>(key)}, std::move(read.sketch));
                return std::optional(std::move(read.picture));
            },
        .make = [](const Bitmap& pixels, bool grey) { return std::optional(PackedPicture::From(pixels, grey)); },
        .update =
            [](PackedPicture& page, const Bitmap& pixels, std::span<const PixelRect> writes, bool grey) {
                for (const PixelRect& write : writes) {
                    page.Update(pixels, write, grey);
                }
            },
        .bytes = [](const PackedPicture& page) { return page.Bytes(); },
        .standsIn = [this](const Paint& paint) { return Sketch(paint) != nullptr; },
    };
}

Compositor::Compositor(SDL_Window& window)
    : _window(&window),
      _softensZooms(true),
      _pages(Upload()),
      _display(std::make_unique<DisplayScroll>(window)),
      _shared(std::make_unique<DisplayFrame>(window)) {
    if (!_shared->Works()) {
        _shared = nullptr;
    }
}

bool Compositor::OwnsEvent(const SDL_Event& event) const {
    return _shared != nullptr && _shared->Owns(event);
}

bool Compositor::HasPixels() const {
    return _window == nullptr || _shared != nullptr || SDL_GetWindowSurface(_window) != nullptr;
}

Compositor::Compositor(Vec2i size) : _frameSize(glm::max(size, Vec2i(1))), _pages(Upload()) {
    _ownPixels.resize(static_cast<std::size_t>(_frameSize.x) * static_cast<std::size_t>(_frameSize.y));
}

Compositor::~Compositor() = default;

bool Compositor::Submit(const DrawList& list, Color background, const FrameDamage& damage) {
    // While the wheel turns the world is drawn soft, at half its size and from the pages that serve then; once it
    // has rested for a few frames, sharp. A wheel turned notch by notch then does not have the whole window drawn
    // sharp between each notch and the next.
    const bool zooming = _softensZooms && damage.full && damage.zooming && list.WorldBatches() > 0;
    const bool held = !zooming && _soft && _softFramesLeft > 0 && list.WorldBatches() > 0;
    _softFramesLeft = zooming ? SoftFramesAtRest : held ? _softFramesLeft - 1 : 0;
    const bool soft = zooming || held;
    // A page that comes means that what was drawn without it, or with its other size or its sketch, is drawn again:
    // while the world moves under the rest, where the pictures of its texture lie, else the whole frame.
    _pageAreas.clear();
    if (_pages.Load(list, _waitsForPages, soft ? list.WorldBatches() : 0) &&
        !(!_redrawAll && !damage.full && !soft && !_soft && damage.scroll != Vec2i{} && _worldDrawn &&
          WherePagesCame(list))) {
        _redrawAll = true;
    }
    // What the last frame drawn found for each batch serves only for the frame right after it, whether or not this
    // one draws.
    const bool batchPagesFound = std::exchange(_batchPagesFound, false);
    const bool pagesAsBefore = _pages.AsBefore() && batchPagesFound;
    FrameView frame;
    bool redrawAll = std::exchange(_redrawAll, false) || damage.full || (_soft && !soft);
    if (held && !redrawAll && damage.IsEmpty()) {
        // The soft picture stands as it is.
        ShowUnshown();
        _pages.Evict();
        return false;
    }
    _soft = false;
    if (!Target(frame, redrawAll)) {
        // The window keeps an older picture than the damage is reckoned from.
        _unshown.clear();
        _redrawAll = true;
        return false;
    }
    const PixelRect whole{0, 0, frame.width, frame.height};
    const std::size_t worldBatches = list.WorldBatches();
    // While pages are still being read, as when a zoom has come to rest, a frame that does not move the world is
    // drawn without the world's own picture, if that is not drawn already: it is made, whole, once they have come,
    // rather than held beside them.
    const bool layered = !redrawAll && !soft && worldBatches > 0 && worldBatches < list.Batches().size() &&
                         (!_world.pixels.empty() || damage.scroll != Vec2i{} || !_pages.IsReading());
    // Where a page came and the frame is not drawn in layers, it is drawn whole.
    redrawAll = redrawAll || (!_pageAreas.empty() && !layered);
    // Where the display holds the whole window, a pan has it move what it shows, and only what the pan uncovers, what
    // is drawn over the world and what moved in it are put together and sent.
    const bool displayMoves = layered && damage.scroll != Vec2i{} && _display != nullptr && _display->HoldsWhole();
    // The window's pixels then hold only what was sent: a frame drawn otherwise puts them together whole first, once.
    bool wholeAgain = false;
    if (_sentInPart && !displayMoves) {
        wholeAgain = layered;
        redrawAll = redrawAll || !layered;
    }
    // A frame drawn in layers or soft sends the last while it draws the world into a picture of its own; any other
    // sends it before it touches the window's pixels.
    if (!soft && !layered) {
        ShowUnshown();
    }
    if (displayMoves) {
        // What the display moves is the last frame, sent whole.
        ShowUnshown();
        _display->Scroll(damage.scroll, {frame.width, frame.height});
        ++_movedOnDisplay;
    }
    _sentInPart = displayMoves;
    _areas.clear();
    if (redrawAll || wholeAgain || (layered && damage.scroll != Vec2i{} && !displayMoves)) {
        // Under what stays in place the world moves in its own picture, and the frame is put together anew from
        // both, on every thread rather than moved on one.
        _areas.push_back(whole);
    } else {
        // A soft frame is drawn whole: the last, which may not have been sent yet, is not moved.
        if (damage.scroll != Vec2i{} && !soft && !displayMoves) {
            Scroll(frame, damage.scroll);
        }
        _areas = damage.areas;
        if (!_pageAreas.empty()) {
            _areas.insert(_areas.end(), _pageAreas.begin(), _pageAreas.end());
            // As many as there are: the vector is moved from before its size could be taken in the call.
            const std::size_t count = _areas.size();
            _areas = MergeAreas(std::move(_areas), whole, count);
        }
    }
    // The same batches over the same pages as the last frame that drew find what it found.
    if (!pagesAsBefore) {
        _batchPages.clear();
        _batchEntries.clear();
        for (const DrawList::Batch& batch : list.Batches()) {
            const Paint paint = soft && _batchPages.size() < worldBatches ? batch.paint.Halved() : batch.paint;
            auto* page = paint.texture != nullptr ? _pages.Find(paint) : nullptr;
            _batchEntries.push_back(page);
            _batchPages.push_back(page == nullptr ? Sketch(paint) : page->picture ? &*page->picture : nullptr);
        }
    }
    _batchPagesFound = true;
    for (auto* page : _batchEntries) {
        if (page != nullptr) {
            _pages.Use(*page);
        }
    }
    // A frame drawn whole needs no world of its own; the next that is not takes it up again.
    bool composed = false;
    if (soft) {
        DrawSoftly(list, background, frame);
    } else {
        // The world at half its size serves only while it zooms.
        _softWorld = {};
        if (!layered) {
            _worldDrawn = false;
            _blitter.Draw(list, _batchPages, ToPixel(background), frame, _areas);
        } else if (DrawInLayers(list, background, damage, frame, displayMoves)) {
            composed = true;
        }
    }
    if (!composed) {
        _overlay.Overdrawn();
    }

    // A soft frame is drawn whole, and what the filter spreads a change over reaches beyond its areas. It, and a large
    // frame that moved the world under the rest, is sent while the next draws its world, when that is drawn so too.
    const bool latePan = layered && damage.scroll != Vec2i{} && !displayMoves &&
                         static_cast<long long>(frame.width) * frame.height >= _latePanPixels;
    if ((soft || latePan) && _window != nullptr) {
        _unshown.assign(1, whole);
    } else if (redrawAll || soft || (damage.scroll != Vec2i{} && !displayMoves)) {
        Present(std::span(&whole, 1));
    } else {
        Present(_areas);
    }
    _pages.Evict();
    // What a zoom or a scene read and let go meanwhile lies in the allocator's free lists, in the pieces it was
    // taken in, which it keeps rather than give back the top of its heaps in every frame. Once the screen rests and
    // its pages have come, the world's whole pages that only the views before it drew go, and that is given back to the
    // system, on another thread.
    _settling = _settling || soft;
    if (_settling && !soft && !_pages.IsReading()) {
        _settling = false;
        _pages.LetGoWholePagesShownSmall(list);
        WorkerPool::Shared().Post([] { malloc_trim(0); });
    }
    return redrawAll || soft || damage.scroll != Vec2i{} || !_areas.empty();
}

bool Compositor::DrawInLayers(const DrawList& list, Color background, const FrameDamage& damage, const FrameView& frame,
                              bool displayMoves) {
    const std::size_t worldBatches = list.WorldBatches();
    const PixelRect whole{0, 0, frame.width, frame.height};
    if (damage.scroll != Vec2i{}) {
        _beneath.Forget();
    }
    if (_world.width != frame.width || _world.height != frame.height) {
        _world.width = frame.width;
        _world.height = frame.height;
        _world.pixels.assign(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height), 0);
        _worldDrawn = false;
    }
    const bool still = damage.scroll == Vec2i{} && _worldDrawn;
    if (!_worldDrawn) {
        // Drawn whole, from its own corner. What was kept beneath the interface lay over the world as it was before
        // the frames drawn otherwise, even where this frame draws nothing.
        _worldOrigin = {};
        _beneath.Forget();
    } else {
        // What was at the window's pixel p is now at p + scroll.
        const auto wrapped = [](int at, int size) { return ((at % size) + size) % size; };
        _worldOrigin = {wrapped(_worldOrigin.x - damage.scroll.x, frame.width),
                        wrapped(_worldOrigin.y - damage.scroll.y, frame.height)};
    }
    std::span<const PixelRect> worldAreas = !_worldDrawn        ? std::span(&whole, 1)
                                            : damage.worldAreas ? std::span(*damage.worldAreas)
                                                                : std::span(damage.areas);
    if (_worldDrawn && !_pageAreas.empty()) {
        // And where a page came.
        _pageWorldAreas.assign(worldAreas.begin(), worldAreas.end());
        _pageWorldAreas.insert(_pageWorldAreas.end(), _pageAreas.begin(), _pageAreas.end());
        const std::size_t count = _pageWorldAreas.size();
        _pageWorldAreas = MergeAreas(std::move(_pageWorldAreas), whole, count);
        worldAreas = _pageWorldAreas;
    }
    ShowUnshownWhile([&] { DrawWorld(list, background, worldAreas, still); });
    _worldDrawn = true;
    if (_areas.empty()) {
        return false;
    }

    // The world is copied as it stands, texel for pixel, a quarter of the window at a time where it runs round the
    // picture's edges, then the rest is drawn over it.
    if (_worldCopy.ScreenSize() != Vec2(frame.width, frame.height) || _worldCopy.Batches().empty() ||
        _worldCopyOrigin != _worldOrigin) {
        _worldCopy.Reset(Vec2(frame.width, frame.height));
        _worldCopyOrigin = _worldOrigin;
        const Vec2 size(frame.width, frame.height);
        const int seamX = frame.width - _worldOrigin.x;
        const int seamY = frame.height - _worldOrigin.y;
        for (const auto& [left, right] : {std::pair(0, seamX), std::pair(seamX, frame.width)}) {
            for (const auto& [top, bottom] : {std::pair(0, seamY), std::pair(seamY, frame.height)}) {
                if (left >= right || top >= bottom) {
                    continue;
                }
                const Vec2 shift(_worldOrigin.x - (left > 0 ? frame.width : 0),
                                 _worldOrigin.y - (top > 0 ? frame.height : 0));
                // Upward from the window's bottom edge, as the list reckons.
                const Rect target{Vec2(left, size.y - static_cast<float>(bottom)),
                                  Vec2(right, size.y - static_cast<float>(top))};
                const Vec2 texelMin = Vec2(left, bottom) + shift;
                const Vec2 texelMax = Vec2(right, top) + shift;
                _worldCopy.AddQuad({.opaque = true}, target, texelMin / size, texelMax / size, Affine(), {1, 1, 1, 1});
            }
        }
    }
    // The quarters share their paint, and so a batch.
    const PackedPicture* const worldPage = &_world;
    const std::array<Blitter::Part, 2> parts{Blitter::Part{&_worldCopy, 0, 1, std::span(&worldPage, 1)},
                                             Blitter::Part{&list, worldBatches, list.Batches().size() - worldBatches,
                                                           std::span(_batchPages).subspan(worldBatches)}};
    // When the world moved under all that stays in place, the world is copied where nothing lies over it, what hides
    // it is copied from the kept layer, and only the rest is drawn again over the world.
    // Where the display moved the rest itself, only the frame's areas are put together so.
    const bool all = _areas.size() == 1 && _areas.front() == whole;
    if ((all || displayMoves) && _overlay.Take(_blitter, parts[1], frame)) {
        const auto within = [&](std::span<const PixelRect> areas) {
            if (all) {
                CutAtSeams(areas, _cut);
                return;
            }
            _within.clear();
            for (const PixelRect& area : areas) {
                for (const PixelRect& sent : _areas) {
                    if (const PixelRect both = area.Intersection(sent); !both.IsEmpty()) {
                        _within.push_back(both);
                    }
                }
            }
            CutAtSeams(_within, _cut);
        };
        within(_overlay.Mixed());
        // Where the layer makes all that is mixed again itself, nothing is left to draw.
        _overlay.Compose(
            frame, {_world.pixels.data(), _world.width, _world.height, _world.width}, _worldOrigin,
            [&] {
                if (!_cut.empty()) {
                    _blitter.Draw(parts, ToPixel(background), frame, _cut);
                }
            },
            all ? std::span<const PixelRect>() : _areas);
        // What changed since the layer was made is drawn anew over all of that, once it is all there.
        if (!_overlay.Changed().empty()) {
            within(_overlay.Changed());
            _blitter.Draw(parts, ToPixel(background), frame, _cut);
        }
        return true;
    }
    // What moves over a still screen is drawn over what lies beneath it, kept; the rest as ever. Cut at the seams,
    // each band lies under one copied quarter, which hides all that lies beneath it.
    _beneath.Draw(_blitter, parts, ToPixel(background), frame, worldAreas, _areas, _rest,
                  [this](std::span<const PixelRect> areas, std::vector<PixelRect>& cut) { CutAtSeams(areas, cut); });
    CutAtSeams(_rest, _cut);
    _blitter.Draw(parts, ToPixel(background), frame, _cut);
    return false;
}

bool Compositor::WherePagesCame(const DrawList& list) {
    const std::span<const PageKey> came = _pages.Came();
    const auto& batches = list.Batches();
    const PixelRect screen{0, 0, static_cast<int>(list.ScreenSize().x), static_cast<int>(list.ScreenSize().y)};
    long long pixels = 0;
    for (const DrawList::Item& item : list.Items()) {
        // Whichever size of its picture it was drawn from, or its sketch.
        const Paint& paint = batches[static_cast<std::size_t>(item.batch)].paint;
        if (paint.texture == nullptr || std::ranges::none_of(came, [&](const PageKey& key) {
                return std::get<0>(key) == paint.texture->Id() && std::get<1>(key) == paint.grey;
            })) {
            continue;
        }
        if (const PixelRect within = item.bounds.Intersection(screen); !within.IsEmpty()) {
            _pageAreas.push_back(within);
            pixels += within.Area();
        }
    }
    // Over much of the frame, it costs less drawn whole.
    if (pixels * 4 > screen.Area()) {
        _pageAreas.clear();
        return false;
    }
    return true;
}

void Compositor::CutAtSeams(std::span<const PixelRect> areas, std::vector<PixelRect>& parts) const {
    const int seamX = _world.width - _worldOrigin.x;
    const int seamY = _world.height - _worldOrigin.y;
    parts.clear();
    for (const PixelRect& area : areas) {
        for (const auto& [left, right] :
             {std::pair(area.x, std::min(area.Right(), seamX)), std::pair(std::max(area.x, seamX), area.Right())}) {
            for (const auto& [top, bottom] : {std::pair(area.y, std::min(area.Bottom(), seamY)),
                                              std::pair(std::max(area.y, seamY), area.Bottom())}) {
                if (left < right && top < bottom) {
                    parts.push_back({left, top, right - left, bottom - top});
                }
            }
        }
    }
}

void Compositor::DrawWorld(const DrawList& list, Color background, std::span<const PixelRect> areas, bool still) {
    const std::size_t worldBatches = list.WorldBatches();
    // The picture runs round its edges from the origin, and the list is drawn into it once, whichever parts of it the
    // areas lie in.
    const FrameView worldView{_world.pixels.data(), _world.width, _world.height, _world.width, _worldOrigin};
    const Blitter::Part world{&list, 0, worldBatches, std::span(_batchPages).first(worldBatches)};
    _worldBeneath.Draw(_blitter, world, ToPixel(background), worldView, areas, still);
}

void Compositor::DrawSoftly(const DrawList& list, Color background, const FrameView& frame) {
    const std::size_t worldBatches = list.WorldBatches();
    // Half as wide and high, rounded up, so that each of its texels stands for two by two pixels, with a texel more
    // of the world each way, so that stretching it reads within it to the frame's edges.
    constexpr int Margin = 1;
    const int width = (frame.width + 1) / 2 + 2 * Margin;
    const int height = (frame.height + 1) / 2 + 2 * Margin;
    if (_softWorld.width != width || _softWorld.height != height) {
        _softWorld.width = width;
        _softWorld.height = height;
        _softWorld.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    }
    const PixelRect softWhole{0, 0, width, height};
    const Blitter::Part world{&list, 0, worldBatches, std::span(_batchPages).first(worldBatches), 0.5f, Vec2i(Margin)};
    const auto drawWorld = [&] {
        _blitter.Draw(std::span(&world, 1), ToPixel(background), {_softWorld.pixels.data(), width, height, width},
                      std::span(&softWhole, 1));
    };
    // The world at half the size does not touch the window's pixels.
    ShowUnshownWhile(drawWorld);

    // Stretched over the frame, filtered, then the rest drawn sharp over it.
    if (_softCopy.ScreenSize() != Vec2(frame.width, frame.height) || _softCopy.Batches().empty()) {
        _softCopy.Reset(Vec2(frame.width, frame.height));
        const auto at = [](float texel, int size) { return texel / static_cast<float>(size); };
        const float left = at(Margin, width);
        const float right = at(Margin + static_cast<float>(frame.width) / 2, width);
        const float top = at(Margin, height);
        const float bottom = at(Margin + static_cast<float>(frame.height) / 2, height);
        _softCopy.AddQuad({.opaque = true}, Rect{Vec2(0), Vec2(frame.width, frame.height)}, {left, bottom},
                          {right, top}, Affine(), {1, 1, 1, 1});
    }
    const PackedPicture* const softPage = &_softWorld;
    const std::array<Blitter::Part, 2> parts{Blitter::Part{&_softCopy, 0, 1, std::span(&softPage, 1)},
                                             Blitter::Part{&list, worldBatches, list.Batches().size() - worldBatches,
                                                           std::span(_batchPages).subspan(worldBatches)}};
    const PixelRect whole{0, 0, frame.width, frame.height};
    _blitter.Draw(parts, ToPixel(background), frame, std::span(&whole, 1));
    // The world's own picture missed this frame, and is drawn whole when it is next wanted: it is not held through a
    // zoom, beside the pages that the zoom reads.
    _worldDrawn = false;
    _world = {};
    _worldBeneath.Forget();
    _soft = true;
}

bool Compositor::Target(FrameView& frame, bool& redrawAll) {
    if (_window == nullptr) {
        frame = {_ownPixels.data(), _frameSize.x, _frameSize.y, _frameSize.x};
        return true;
    }
    SDL_Surface* surface = nullptr;
    Vec2i size{};
    std::uint32_t* shared = nullptr;
    bool madeAnew = false;
    if (_shared != nullptr) {
        SDL_GetWindowSizeInPixels(_window, &size.x, &size.y);
        if (size.x <= 0 || size.y <= 0) {
            return false;
        }
        // Once the display has read what was last sent of them.
        shared = _shared->Pixels(size, madeAnew);
        if (shared == nullptr) {
            // The library's own pixels serve from now on.
            Log::Error("Cannot share the window's pixels with the display at {}x{}", size.x, size.y);
            _shared = nullptr;
            _sharedPixels = nullptr;
        }
    }
    if (_shared == nullptr) {
        surface = SDL_GetWindowSurface(_window);
        if (surface == nullptr) {
            Log::Error("Cannot draw in the window: {}", SDL_GetError());
            return false;
        }
        size = {surface->w, surface->h};
        madeAnew = surface != _surface;
    }
    // A bigger window shows more of the world at once, and a zoom goes through more pages: they may take twice the
    // window's own pixels, 66 MB at 3840x2160, where that is more than the budget.
    _pages.SetBudget(
        std::max(PageCache<PackedPicture, ReadPage>::DefaultBudget,
                 2 * sizeof(std::uint32_t) * static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y)));
    if (madeAnew || size != _frameSize) {
        // New pixels, after a resize, hold nothing of the last frame.
        _unshown.clear();
        redrawAll = true;
    }
    if (size != _frameSize) {
        // What was made at the window's old size is made again at its new one, in memory of its own: a smaller window
        // gives back what a larger one took. Once the new size's pages have come, so does the allocator.
        _world = {};
        _softWorld = {};
        _overlay.Forget();
        _beneath = {};
        _worldBeneath = {};
        _settling = true;
    }
    _surface = surface;
    _frameSize = size;
    if (shared != nullptr) {
        _ownPixels = {};
        _sharedPixels = shared;
        _sharedStride = _shared->Stride();
        frame = {shared, size.x, size.y, _sharedStride};
    } else if (IsBlitterOrder(*surface)) {
        _ownPixels = {};
        frame = {static_cast<std::uint32_t*>(surface->pixels), size.x, size.y, surface->pitch / 4};
    } else {
        if (const std::size_t pixels = static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y);
            _ownPixels.size() != pixels) {
            _ownPixels = std::vector<std::uint32_t>(pixels);
        }
        frame = {_ownPixels.data(), size.x, size.y, size.x};
    }
    return frame.width > 0 && frame.height > 0;
}

void Compositor::Present(std::span<const PixelRect> areas) {
    if (_window == nullptr || areas.empty()) {
        return;
    }
    if (_shared != nullptr) {
        _shared->Send(areas);
        return;
    }
    std::vector<SDL_Rect> rects;
    rects.reserve(areas.size());
    for (const PixelRect& area : areas) {
        rects.push_back({area.x, area.y, area.width, area.height});
    }
    if (!_ownPixels.empty()) {
        // The window's pixels are in another order: they are converted on the way.
        const Sdl::Owned<SDL_Surface> own(SDL_CreateRGBSurfaceWithFormatFrom(
            _ownPixels.data(), _frameSize.x, _frameSize.y, 32, _frameSize.x * 4, SDL_PIXELFORMAT_XRGB8888));
        for (SDL_Rect rect : rects) {
            SDL_Rect to = rect;
            SDL_BlitSurface(own.get(), &rect, _surface, &to);
        }
    }
    if (SDL_UpdateWindowSurfaceRects(_window, rects.data(), static_cast<int>(rects.size())) != 0) {
        Log::Error("Cannot show the frame: {}", SDL_GetError());
    }
}

void Compositor::ShowUnshown() {
    if (!_unshown.empty()) {
        Present(_unshown);
        _unshown.clear();
        // What is drawn next goes into the same pixels.
        if (_shared != nullptr) {
            _shared->AwaitRead();
        }
    }
}

void Compositor::ShowUnshownWhile(const std::function<void()>& draw) {
    if (_unshown.empty()) {
        draw();
        return;
    }
    // Whichever thread comes to it first draws, so that a worker still busy reading a page does not hold it up.
    const auto taken = std::make_shared<std::atomic<bool>>(false);
    std::future<void> drawn = WorkerPool::Shared().Post([taken, &draw] {
        if (!taken->exchange(true)) {
            draw();
        }
    });
    try {
        ShowUnshown();
    } catch (...) {
        // However this frame ends, no worker comes to the drawing after it.
        if (taken->exchange(true)) {
            drawn.wait();
        }
        throw;
    }
    if (!taken->exchange(true)) {
        draw();
    } else {
        drawn.get();
    }
}

Bitmap Compositor::Picture() const {
    Bitmap picture(_frameSize.x, _frameSize.y);
    const bool inSurface = _ownPixels.empty() && _surface != nullptr;
    const bool inShared = _ownPixels.empty() && _sharedPixels != nullptr;
    for (int y = 0; y < _frameSize.y; ++y) {
        const std::uint32_t* row =
            inShared    ? _sharedPixels + static_cast<std::ptrdiff_t>(y) * _sharedStride
            : inSurface ? reinterpret_cast<const std::uint32_t*>(static_cast<const std::byte*>(_surface->pixels) +
                                                                 static_cast<std::ptrdiff_t>(y) * _surface->pitch)
                        : _ownPixels.data() + static_cast<std::ptrdiff_t>(y) * _frameSize.x;
        for (int x = 0; x < _frameSize.x; ++x) {
            const std::uint32_t word = row[x];
            picture.At(x, y) = {static_cast<std::uint8_t>(word >> 16), static_cast<std::uint8_t>(word >> 8),
                                static_cast<std::uint8_t>(word), 255};
        }
    }
    return picture;
}

void Compositor::Forget() {
    _overlay.Forget();
    _beneath.Forget();
    _worldBeneath.Forget();
    _pages.Clear();
    _sketches.clear();
    _redrawAll = true;
}

const PackedPicture* Compositor::Sketch(const Paint& paint) const {
    if (paint.texture == nullptr) {
        return nullptr;
    }
    const auto found = _sketches.find({paint.texture->Id(), paint.grey});
    return found != _sketches.end() ? &found->second : nullptr;
}

Vec2i Compositor::OutputSize() const {
    if (_window == nullptr) {
        return _frameSize;
    }
    Vec2i size{};
    SDL_GetWindowSizeInPixels(_window, &size.x, &size.y);
    return size;
}

Bitmap Compositor::Capture(const DrawList& list, Color background) {
    const Vec2i size(list.ScreenSize());
    return Photograph(list, background, size.x, size.y);
}

Bitmap Compositor::Photograph(const DrawList& list, Color background, int width, int height) {
    Compositor compositor({width, height});
    compositor.WaitForPages();
    compositor.Submit(list, background, {});
    return compositor.Picture();
}

} // namespace Mevo
