/*
 * Turns a draw list into the pixels of a window, or of a picture in memory, redrawing no more of
 * the last frame than it must. Submit loads the texture pages the list needs, picks the pixels to
 * draw into, moves what scrolled, has the blitter fill the damaged areas and then shows them. The
 * methods share one flag, _redrawAll: whatever makes the kept pixels stale sets it, and the next
 * frame that reads it is drawn whole. While a page is still being read, a small sketch of the
 * texture stands in for it where there is one. Where _kept is empty, the pixels are those of the
 * window's own surface.
 */
#include "engine/graphics/compositor.h"

#include "engine/graphics/sdl.h"
#include "engine/graphics/texture.h"
#include "engine/log/log.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace Mevo {
namespace {

/// Beyond this, pages that have not been drawn lately make way.
constexpr std::size_t PageBudget = std::size_t{32} << 20;
// A page drawn more recently than this stays even over the budget; one last drawn in frame 70 can
// go from frame 100 on.
constexpr std::uint64_t RecentFrames = 30;
/// At most this many texels a side.
constexpr int SketchSize = 128;

/// Whether the blitter can draw straight into these pixels.
bool IsBlitterOrder(const SDL_Surface& surface) {
    // The pitch is in bytes but the blitter counts its stride in words, so a row has to be a whole
    // number of words.
    const SDL_PixelFormat& format = *surface.format;
    return format.BytesPerPixel == 4 && format.Rmask == 0xFF0000 && format.Gmask == 0xFF00 && format.Bmask == 0xFF &&
           surface.pitch % 4 == 0;
}

/// Moves the picture `by` pixels right and down; what it uncovers keeps what was there.
void Scroll(const FrameView& frame, Vec2i by) {
    // Only the part that both the old and the new place cover is moved: by (3, -2) in a frame of
    // 100 by 50, that is 97 by 48 pixels.
    const int width = frame.width - std::abs(by.x);
    const int height = frame.height - std::abs(by.y);
    if (width <= 0 || height <= 0) {
        return;
    }
    const auto row = [&](int y) { return frame.pixels + static_cast<std::ptrdiff_t>(y) * frame.stride; };
    const auto move = [&](int y) {
        // Without a vertical move, source and target lie in the same row and overlap, which
        // memmove allows and memcpy does not.
        std::memmove(row(y) + std::max(by.x, 0), row(y - by.y) + std::max(-by.x, 0),
                     static_cast<std::size_t>(width) * sizeof(std::uint32_t));
    };
    // Moving down, each row is read from above, so the rows go from the bottom up; the other way
    // round would overwrite rows before they are read.
    if (by.y > 0) {
        for (int y = frame.height - 1; y >= by.y; --y) move(y);
    } else {
        for (int y = 0; y < frame.height + by.y; ++y) move(y);
    }
}

} // namespace

// Shrinks by a power of two until the longer side fits: 1000 by 300 takes the factor 8 and gives
// 125 by 38, the sides rounded up.
Bitmap SketchOf(const Bitmap& picture) {
    int factor = 1;
    while (std::max(picture.Width(), picture.Height()) > SketchSize * factor) {
        factor *= 2;
    }
    Bitmap sketch((picture.Width() + factor - 1) / factor, (picture.Height() + factor - 1) / factor);
    // Texture coordinates run over the whole of both, so where a side does not divide, each texel takes its share of
    // the picture, a texel more or less, rather than the sketch running ahead of the picture across it.
    const auto from = [](int texel, int whole, int part) {
        // With 300 rows in 38, sketch row 0 takes rows 0 to 6 and row 1 takes rows 7 to 14. A side
        // of the sketch is never longer than the picture's, so each texel has at least one to
        // average, and the last ends at the picture's edge.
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
                    const Pixel& texel = picture.At(column, row);
                    colour[0] += std::uint64_t{texel.r} * texel.a;
                    colour[1] += std::uint64_t{texel.g} * texel.a;
                    colour[2] += std::uint64_t{texel.b} * texel.a;
                    alpha += texel.a;
                    ++count;
                }
            }
            // Colours are weighted by alpha, so that clear texels do not darken the edges: one
            // opaque red texel among three clear ones gives full red with an alpha of 64. Half the
            // divisor is added to round to nearest.
            const auto mean = [&](std::uint64_t sum) {
                return alpha == 0 ? std::uint8_t{0} : static_cast<std::uint8_t>((sum + alpha / 2) / alpha);
            };
            sketch.At(x, y) = {mean(colour[0]), mean(colour[1]), mean(colour[2]),
                               static_cast<std::uint8_t>((alpha + count / 2) / count)};
        }
    }
    return sketch;
}

struct Compositor::Page {
    /// Empty when the picture could not be read, so that it is reported once.
    std::optional<PackedPicture> picture;
    // How many of the texture's writes the picture already holds; UpdateFromMemory goes on from
    // there.
    std::size_t writesSeen = 0;
    // The value of _frame when a batch last used the page, or when its reading was finished;
    // EvictUnused goes by it.
    std::uint64_t lastFrame = 0;
};

Compositor::Compositor(SDL_Window& window) : _window(&window) {}

// Without a window, the frame lives in _kept, at least one pixel a side.
Compositor::Compositor(Vec2i size) : _keptSize(glm::max(size, Vec2i(1))) {
    _kept.resize(static_cast<std::size_t>(_keptSize.x) * static_cast<std::size_t>(_keptSize.y));
}

// Defined here because destroying the owned pages needs the whole of Page, which the class only
// declares.
Compositor::~Compositor() = default;

// Returns whether the picture may have changed; false also when there was nothing to draw into.
// Pages are loaded before _redrawAll is read, so that a page arriving now is drawn in this very
// frame.
bool Compositor::Submit(const DrawList& list, Color background, const FrameDamage& damage) {
    ++_frame;
    LoadPages(list);
    FrameView frame;
    bool redrawAll = std::exchange(_redrawAll, false) || damage.full;
    if (!Target(frame, redrawAll)) {
        // The window keeps an older picture than the damage is reckoned from.
        _redrawAll = true;
        return false;
    }

    const PixelRect whole{0, 0, frame.width, frame.height};
    _areas.clear();
    if (redrawAll) {
        _areas.push_back(whole);
    } else {
        // The scroll comes before the areas are drawn. It leaves old pixels along the uncovered
        // edges, so the damaged areas have to include those.
        if (damage.scroll != Vec2i{}) {
            Scroll(frame, damage.scroll);
        }
        _areas = damage.areas;
    }
    _batchPages.clear();
    // One entry a batch, in the same order, since the blitter pairs them by index. A null entry
    // stands for a batch without texture, or for one whose picture could not be read or is still
    // to come and has no sketch.
    for (const DrawList::Batch& batch : list.Batches()) {
        Page* page = batch.paint.texture != nullptr ? Find(batch.paint) : nullptr;
        if (page != nullptr) {
            page->lastFrame = _frame;
            _batchPages.push_back(page->picture ? &*page->picture : nullptr);
        } else {
            _batchPages.push_back(Sketch(batch.paint));
        }
    }
    // A frame drawn whole needs no world of its own; the next that is not takes it up again.
    const std::size_t worldBatches = list.WorldBatches();
    // A list that is all world, or has none, is a single layer and goes straight to the frame. The
    // buffer in _world then misses this frame's changes, so it may not be taken as kept.
    if (redrawAll || worldBatches == 0 || worldBatches == list.Batches().size()) {
        _worldKept = false;
        _blitter.Draw(list, _batchPages, ToPixel(background), frame, _areas);
    } else {
        DrawInLayers(list, background, damage, frame);
    }

    // After a scroll every pixel may have moved, so the damaged areas alone would not be enough to
    // show.
    if (redrawAll || damage.scroll != Vec2i{}) {
        Present(std::span(&whole, 1));
    } else {
        Present(_areas);
    }
    // Only after drawing, as _batchPages points into the pages.
    EvictUnused();
    return redrawAll || damage.scroll != Vec2i{} || !_areas.empty();
}

// Keeps the world's batches in a buffer of their own, so that where only what lies over them
// changes, the world is copied rather than drawn again.
void Compositor::DrawInLayers(const DrawList& list, Color background, const FrameDamage& damage,
                              const FrameView& frame) {
    const std::size_t worldBatches = list.WorldBatches();
    const PixelRect whole{0, 0, frame.width, frame.height};
    if (!_worldKept || _world.width != frame.width || _world.height != frame.height) {
        _world.width = frame.width;
        _world.height = frame.height;
        _world.pixels.assign(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height), 0);
        _worldKept = false;
    }
    const FrameView worldView{_world.pixels.data(), _world.width, _world.height, _world.width};
    if (_worldKept && damage.scroll != Vec2i{}) {
        Scroll(worldView, damage.scroll);
    }
    // A world not kept is drawn whole. Otherwise its own damage counts if it was given, where an
    // empty list means that the world is unchanged; without it, the frame's areas serve for both.
    const std::span<const PixelRect> worldAreas = !_worldKept         ? std::span(&whole, 1)
                                                  : damage.worldAreas ? std::span(*damage.worldAreas)
                                                                      : std::span(_areas);
    if (!worldAreas.empty()) {
        const Blitter::Part world{&list, 0, worldBatches, std::span(_batchPages).first(worldBatches)};
        _blitter.Draw(std::span(&world, 1), ToPixel(background), worldView, worldAreas);
    }
    _worldKept = true;
    // Checked only now, since the world has to be brought up to date even when the frame itself
    // has nothing to draw.
    if (_areas.empty()) {
        return;
    }

    // The world is copied as it stands, texel for pixel, then the rest is drawn over it.
    if (_worldCopy.ScreenSize() != Vec2(frame.width, frame.height) || _worldCopy.Batches().empty()) {
        // The copying list depends on nothing but the size, so it is built once and used until
        // that changes.
        _worldCopy.Reset(Vec2(frame.width, frame.height));
        // The second texture coordinate is 1 at the bottom, as y points up in a draw list while
        // the first row of _world is the top one.
        _worldCopy.AddQuad({.opaque = true}, Rect{Vec2(0), Vec2(frame.width, frame.height)}, {0, 1}, {1, 0}, Affine(),
                           {1, 1, 1, 1});
    }
    const PackedPicture* const worldPage = &_world;
    // With 10 batches, 6 of them world, the second part starts at batch 6 and takes pages 6 to 9.
    // The parts only refer to worldPage and _batchPages, which must last until Draw returns.
    const std::array<Blitter::Part, 2> parts{Blitter::Part{&_worldCopy, 0, 1, std::span(&worldPage, 1)},
                                             Blitter::Part{&list, worldBatches, list.Batches().size() - worldBatches,
                                                           std::span(_batchPages).subspan(worldBatches)}};
    _blitter.Draw(parts, ToPixel(background), frame, _areas);
}

// Sets redrawAll where the pixels do not hold the last frame, and never clears it. Returns false
// where there is no surface or it has no size.
bool Compositor::Target(FrameView& frame, bool& redrawAll) {
    if (_window == nullptr) {
        frame = {_kept.data(), _keptSize.x, _keptSize.y, _keptSize.x};
        return true;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(_window);
    if (surface == nullptr) {
        Log::Error("Cannot draw in the window: {}", SDL_GetError());
        return false;
    }
    // A new surface, after a resize, holds nothing of the last frame.
    const Vec2i size(surface->w, surface->h);
    redrawAll = redrawAll || surface != _surface || size != _keptSize;
    _surface = surface;
    _keptSize = size;
    if (IsBlitterOrder(*surface)) {
        // Present and Picture take an empty _kept as the sign that the surface was drawn into
        // directly, so it has to be emptied here.
        _kept = {};
        frame = {static_cast<std::uint32_t*>(surface->pixels), size.x, size.y, surface->pitch / 4};
    } else {
        _kept.resize(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y));
        frame = {_kept.data(), size.x, size.y, size.x};
    }
    return frame.width > 0 && frame.height > 0;
}

void Compositor::Present(std::span<const PixelRect> areas) {
    if (_window == nullptr || areas.empty()) {
        return;
    }
    std::vector<SDL_Rect> rects;
    rects.reserve(areas.size());
    for (const PixelRect& area : areas) {
        rects.push_back({area.x, area.y, area.width, area.height});
    }
    if (!_kept.empty()) {
        // The window's pixels are in another order: they are converted on the way.
        const Sdl::Owned<SDL_Surface> kept(SDL_CreateRGBSurfaceWithFormatFrom(
            _kept.data(), _keptSize.x, _keptSize.y, 32, _keptSize.x * 4, SDL_PIXELFORMAT_XRGB8888));
        for (SDL_Rect rect : rects) {
            // SDL writes the clipped rectangle back into its target argument, so it gets a copy
            // and the list stays as it was for the update below.
            SDL_Rect to = rect;
            SDL_BlitSurface(kept.get(), &rect, _surface, &to);
        }
    }
    if (SDL_UpdateWindowSurfaceRects(_window, rects.data(), static_cast<int>(rects.size())) != 0) {
        Log::Error("Cannot show the frame: {}", SDL_GetError());
    }
}

Bitmap Compositor::Picture() const {
    Bitmap picture(_keptSize.x, _keptSize.y);
    // Rows of the surface are stepped by its pitch in bytes, those of _kept by its width.
    const bool inSurface = _kept.empty() && _surface != nullptr;
    for (int y = 0; y < _keptSize.y; ++y) {
        const std::uint32_t* row =
            inSurface ? reinterpret_cast<const std::uint32_t*>(static_cast<const std::byte*>(_surface->pixels) +
                                                               static_cast<std::ptrdiff_t>(y) * _surface->pitch)
                      : _kept.data() + static_cast<std::ptrdiff_t>(y) * _keptSize.x;
        for (int x = 0; x < _keptSize.x; ++x) {
            // The casts keep the low byte after each shift: 0x00FF8000 becomes red 255, green 128,
            // blue 0. The top byte is not read, and alpha is set to opaque.
            const std::uint32_t word = row[x];
            picture.At(x, y) = {static_cast<std::uint8_t>(word >> 16), static_cast<std::uint8_t>(word >> 8),
                                static_cast<std::uint8_t>(word), 255};
        }
    }
    return picture;
}

// The byte count has to fall to zero with the pages it sums up. Readings under way are not dropped
// here.
void Compositor::Forget() {
    _pages.clear();
    _sketches.clear();
    _pageBytes = 0;
    _redrawAll = true;
}

// Passes the shared loading what is particular to this renderer. The qualified call is needed
// because the plain name would find this method itself.
void Compositor::LoadPages(const DrawList& list) {
    // A page that comes means a frame drawn whole.
    Mevo::LoadPages(list, _pages, _readings, _waitsForPages,
                    PageLoading{[this](const Paint& paint) { StartReading(paint); }, [this] { FinishReading(); },
                                [this](const Paint& paint) { UpdateFromMemory(paint); },
                                [this](const Paint& paint) { return Sketch(paint) != nullptr; }});
}

// The key leaves out the page size, so one sketch stands in for both the full and the half-size
// page.
const PackedPicture* Compositor::Sketch(const Paint& paint) const {
    if (paint.texture == nullptr) {
        return nullptr;
    }
    const auto found = _sketches.find({paint.texture->Id(), paint.grey});
    return found != _sketches.end() ? &found->second : nullptr;
}

void Compositor::StartReading(const Paint& paint) {
    const bool sketches = !_sketches.contains({paint.texture->Id(), paint.grey});
    // The work captures only the flag and not the compositor, so it touches none of its members
    // whenever it runs.
    StartReadingPage(_readings, paint, [sketches](const Bitmap& picture, bool grey) {
        ReadPage page{PackedPicture::From(picture, grey), std::nullopt};
        if (sketches) {
            page.sketch = PackedPicture::From(SketchOf(picture), grey);
        }
        return page;
    });
}

// Needs at least one reading in the queue. The page is entered before the result is fetched, so a
// failed reading leaves a page without picture, which is logged here.
void Compositor::FinishReading() {
    Reading reading = std::move(_readings.front());
    _readings.pop_front();
    Page& page = *(_pages[reading.key] = std::make_unique<Page>());
    page.lastFrame = _frame;
    // What was drawn without it, or with its other size or its sketch, is drawn again.
    _redrawAll = true;
    try {
        ReadPage read = reading.pixels.get();
        page.picture = std::move(read.picture);
        _pageBytes += page.picture->Bytes();
        if (read.sketch) {
            // Two readings of one texture may both bring a sketch; emplace keeps the first.
            _sketches.emplace(SketchKey{std::get<0>(reading.key), std::get<1>(reading.key)}, std::move(*read.sketch));
        }
    } catch (const std::runtime_error& error) {
        Log::Error(error.what());
    }
}

void Compositor::UpdateFromMemory(const Paint& paint) {
    auto& page = _pages[PageKeyOf(paint)];
    const Bitmap& pixels = paint.texture->Pixels();
    const auto& writes = paint.texture->Writes();
    if (!page) {
        page = std::make_unique<Page>();
        page->picture = PackedPicture::From(pixels, paint.grey);
        _pageBytes += page->picture->Bytes();
    } else if (page->picture) {
        // Only the writes since the last time are copied: with 3 seen of 5, those at index 3 and
        // 4. The minimum keeps the start within the list.
        for (const PixelRect& write : std::span(writes).subspan(std::min(page->writesSeen, writes.size()))) {
            page->picture->Update(pixels, write, paint.grey);
        }
    }
    page->writesSeen = writes.size();
}

void Compositor::EvictUnused() {
    while (_pageBytes > PageBudget) {
        const auto oldest =
            std::ranges::min_element(_pages, {}, [](const auto& entry) { return entry.second->lastFrame; });
        // If the page longest unused is still recent, so are all the others, and the budget is
        // overrun for now.
        if (oldest->second->lastFrame + RecentFrames > _frame) {
            return;
        }
        // A page without picture added nothing to the count, so it takes nothing off.
        _pageBytes -= oldest->second->picture ? oldest->second->picture->Bytes() : 0;
        _pages.erase(oldest);
    }
}

Bitmap Compositor::Photograph(const DrawList& list, Color background, int width, int height) {
    Compositor compositor({width, height});
    // Has to come before Submit, which is where pages are loaded.
    compositor.WaitForPages();
    compositor.Submit(list, background, {});
    return compositor.Picture();
}

} // namespace Mevo
