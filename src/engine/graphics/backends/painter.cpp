/*
 * Draws lists of batches through an SDL renderer, either straight onto its target or by way of a
 * kept picture of the last frame, in which only damaged areas are drawn again. Pages come first: a
 * Load takes them in, the draw looks them up and marks them as used, and an Evict afterwards lets
 * others go by those marks. A renderer that SDL flags as software gets its vertices snapped to
 * whole pixels. The in-memory screen runs the same painter over a surface and hands the result
 * back as a bitmap.
 */
#include "engine/graphics/backends/painter.h"

#include "engine/graphics/pictures/sdl.h"
#include "engine/graphics/pictures/texture.h"
#include "engine/log/log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

namespace Mevo {
namespace {

/// Every renderer takes this channel order as it is, and software OpenGL has its fast paths for it.
constexpr auto TextureFormat = SDL_PIXELFORMAT_BGRA32;

/// The result's bytes are in the texture's order.
Bitmap ForTexture(Bitmap pixels, bool grey) {
    if (grey) {
        pixels.MakeGrey();
    }
    // Only the first and third bytes of a pixel differ between the two orders: 10, 20, 30, 255
    // becomes 30, 20, 10, 255. Grey is made before this, while `r` and `b` still hold red and
    // blue.
    for (int y = 0; y < pixels.Height(); ++y) {
        for (Pixel& pixel : std::span(&pixels.At(0, y), static_cast<std::size_t>(pixels.Width()))) {
            std::swap(pixel.r, pixel.b);
        }
    }
    return pixels;
}

// `area` must lie within `pixels`, since nothing here clips it. The rows are copied one by one
// because those of the part are shorter than those of the whole.
Bitmap Cut(const Bitmap& pixels, const SDL_Rect& area) {
    Bitmap part(area.w, area.h);
    for (int y = 0; y < area.h; ++y) {
        std::copy_n(&pixels.At(area.x, area.y + y), area.w, &part.At(0, y));
    }
    return part;
}

} // namespace

// What the last Show drew, at the output's size in pixels. A scroll copies `picture` into `spare`
// and swaps the two, since a texture cannot be copied onto itself.
struct Painter::KeptPicture {
    Sdl::Owned<SDL_Texture> picture;
    Sdl::Owned<SDL_Texture> spare;
    /// Where the software renderer draws a damaged area before it is copied into the picture.
    Sdl::Owned<SDL_Texture> scratch;
    Vec2i size{};
};

Painter::Painter(SDL_Renderer& renderer) : _renderer(renderer), _residents(Upload()) {
    SDL_RendererInfo info{};
    _isSoftware = SDL_GetRendererInfo(&renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The delegated constructor takes its reference before the pointer is moved from, so the renderer
// is alive throughout.
Painter::Painter(std::shared_ptr<SDL_Renderer> renderer) : Painter(*renderer) {
    _ownRenderer = std::move(renderer);
}

Painter::~Painter() = default;

void Painter::WarmUp() {
    DrawList list;
    list.Reset({1, 1});
    list.AddRect({{0, 0}, {1, 1}}, Affine(), {0, 0, 0, 0.5f});
    Submit(list, {0, 0, 0, 1});
    // SDL may queue what is drawn, so without a flush the rectangle could still be waiting when
    // this returns. Nothing is presented.
    SDL_RenderFlush(&_renderer);
}

// Draws a whole frame on the current target without presenting it. Evict has to come last, because
// it ranks pages by the marks that Load and Draw leave on them.
void Painter::Submit(const DrawList& list, Color background) {
    Load(list);
    Draw(list, _isSoftware ? Snapped(list) : list.Vertices(), background, nullptr);
    _residents.Evict();
}

void Painter::Load(const DrawList& list) {
    // With `_isPhotograph` set, the load waits for all of the list's pages, so the picture does
    // not depend on which were read in time.
    _residents.Load(list, _isPhotograph);
    // What the frame shows is in use, even where the kept picture holds it and nothing draws it again.
    for (const DrawList::Batch& batch : list.Batches()) {
        if (auto* page = batch.paint.texture != nullptr ? _residents.Find(batch.paint) : nullptr) {
            _residents.Use(*page);
        }
    }
}

// Gives 1 for a page that is there or needs no file, 3 for one that was tried and has no picture,
// 2 when only its other size has an entry, and 0 when neither has. Exact is asked before Find,
// which would not tell the two sizes apart. The paint must have a texture.
int Painter::PageStateOf(const Paint& paint) {
    if (paint.texture->Path(paint.halfSize).empty()) {
        return 1;
    }
    if (const auto* page = _residents.Exact(paint)) {
        return page->picture ? 1 : 3;
    }
    return _residents.Find(paint) != nullptr ? 2 : 0;
}

Vec2i Painter::OutputSize() const {
    Vec2i size{};
    SDL_GetRendererOutputSize(&_renderer, &size.x, &size.y);
    return size;
}

// Expects a Load of the same list beforehand, since Show reads no pages itself. Empty damage
// returns false with nothing drawn, evicted or presented.
bool Painter::ShowFrame(const DrawList& list, Color background, const FrameDamage& damage) {
    if (damage.IsEmpty()) {
        return false;
    }
    Show(list, background, damage);
    SDL_RenderPresent(&_renderer);
    return true;
}

Bitmap Painter::Capture(const DrawList& list, Color background) {
    // An empty screen still gets a target of one by one, since SDL makes no texture without width
    // or height.
    const Vec2i size(glm::max(Vec2i(list.ScreenSize()), Vec2i(1)));
    const Sdl::Owned<SDL_Texture> target(
        SDL_CreateTexture(&_renderer, TextureFormat, SDL_TEXTUREACCESS_TARGET, size.x, size.y));
    if (!target) {
        Sdl::Fail("Cannot draw a picture to read back");
    }
    SDL_Texture* const shown = SDL_GetRenderTarget(&_renderer);
    Vec2 scale{};
    SDL_RenderGetScale(&_renderer, &scale.x, &scale.y);
    // Waits for every page, whatever `_isPhotograph` says, so that the capture has no holes from
    // pages still being read.
    _residents.Load(list, true);
    SDL_SetRenderTarget(&_renderer, target.get());
    SDL_RenderSetScale(&_renderer, 1, 1);
    Draw(list, _isSoftware ? Snapped(list) : list.Vertices(), background, nullptr);
    Bitmap picture(size.x, size.y);
    const bool read =
        SDL_RenderReadPixels(&_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, picture.Data(), picture.Pitch()) == 0;
    // The former target and scale come back before a failed read is reported, so a failure does
    // not leave the renderer pointed at `target`, which is about to be destroyed.
    SDL_SetRenderTarget(&_renderer, shown);
    SDL_RenderSetScale(&_renderer, scale.x, scale.y);
    if (!read) {
        Sdl::Fail("Cannot read the picture back");
    }
    // An opaque batch is drawn without blending and so writes its own alpha into the target,
    // whatever that is. The result is made opaque throughout.
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            picture.At(x, y).a = 255;
        }
    }
    return picture;
}

void Painter::Show(const DrawList& list, Color background, const FrameDamage& damage) {
    Vec2 scale{};
    SDL_RenderGetScale(&_renderer, &scale.x, &scale.y);
    Vec2i size{};
    SDL_GetRendererOutputSize(&_renderer, &size.x, &size.y);
    // Must be asked before MakeKeptPicture, which makes `_kept` match the size. New textures hold
    // no earlier frame to repair, so they are drawn whole whatever `damage` says.
    const bool renewed = !_kept || _kept->size != size;
    const auto vertices = _isSoftware ? Snapped(list) : list.Vertices();
    if (!MakeKeptPicture(size)) {
        Draw(list, vertices, background, nullptr);
        return _residents.Evict();
    }
    // The output's size in the list's units: 1920 by 1080 pixels at a scale of 1.5 are 1280 by
    // 720.
    const Vec2i logical(glm::round(Vec2(size) / scale));
    const bool full = damage.full || renewed;

    // Shifts the old frame instead of drawing it again. A scroll of 0, -8 moves it up by 8 units,
    // and the 8 rows uncovered at the bottom keep what the spare held, so `damage.areas` has to
    // cover them.
    if (!full && damage.scroll != Vec2i{}) {
        SDL_SetRenderTarget(&_renderer, _kept->spare.get());
        SDL_RenderSetScale(&_renderer, scale.x, scale.y);
        SDL_RenderSetClipRect(&_renderer, nullptr);
        const SDL_Rect moved{damage.scroll.x, damage.scroll.y, logical.x, logical.y};
        SDL_RenderCopy(&_renderer, _kept->picture.get(), nullptr, &moved);
        std::swap(_kept->picture, _kept->spare);
    }
    SDL_SetRenderTarget(&_renderer, _kept->picture.get());
    SDL_RenderSetScale(&_renderer, scale.x, scale.y);
    if (full) {
        Draw(list, vertices, background, nullptr);
    } else {
        // Finds where each batch's items begin, for Draw to cull by. The extra last entry stays at
        // the item count and ends the last batch's range; walking the items backwards leaves each
        // batch with its first.
        _batchItems.assign(list.Batches().size() + 1, static_cast<int>(list.Items().size()));
        for (int item = static_cast<int>(list.Items().size()) - 1; item >= 0; --item) {
            _batchItems[list.Items()[item].batch] = item;
        }
        // A batch without items takes the start of the next one, which gives it an empty range.
        // Five items in batches 0, 0, 2, 2, 2 turn the entries 0, 5, 2, 5 into 0, 2, 2, 5.
        for (std::size_t batch = list.Batches().size(); batch-- > 0;) {
            _batchItems[batch] = std::min(_batchItems[batch], _batchItems[batch + 1]);
        }
        for (const PixelRect& area : damage.areas) {
            if (!_isSoftware) {
                Draw(list, vertices, background, &area);
                continue;
            }
            // Its scaled copies of rectangles take other pixels of the picture when they are clipped. Drawn whole
            // elsewhere, each area comes out as in a whole frame.
            SDL_SetRenderTarget(&_renderer, _kept->scratch.get());
            SDL_RenderSetScale(&_renderer, scale.x, scale.y);
            // Batches may draw past the area here, and the rest of the scratch holds leftovers, so
            // nothing but the area may be copied out of it.
            Draw(list, vertices, background, &area, false);
            SDL_SetRenderTarget(&_renderer, _kept->picture.get());
            SDL_RenderSetScale(&_renderer, scale.x, scale.y);
            SDL_RenderSetClipRect(&_renderer, nullptr);
            const SDL_Rect to{area.x, area.y, area.width, area.height};
            // SDL takes the source in the texture's pixels but scales the destination itself. At a
            // scale of 2, an area of 30 by 40 at 10, 20 is read as 60 by 80 from 20, 40.
            const SDL_Rect from{static_cast<int>(std::lround(static_cast<float>(area.x) * scale.x)),
                                static_cast<int>(std::lround(static_cast<float>(area.y) * scale.y)),
                                static_cast<int>(std::lround(static_cast<float>(area.width) * scale.x)),
                                static_cast<int>(std::lround(static_cast<float>(area.height) * scale.y))};
            SDL_RenderCopy(&_renderer, _kept->scratch.get(), &from, &to);
        }
    }
    // The whole picture is copied each time, even for small damage, since SDL does not promise
    // that the back buffer keeps its contents after a present.
    SDL_SetRenderTarget(&_renderer, nullptr);
    SDL_RenderSetClipRect(&_renderer, nullptr);
    SDL_RenderCopy(&_renderer, _kept->picture.get(), nullptr, nullptr);
    _residents.Evict();
}

// On false `_kept` is empty, so the caller draws the frame whole and the next Show tries again.
bool Painter::MakeKeptPicture(Vec2i size) {
    if (_kept && _kept->size == size) {
        return true;
    }
    // The old textures go before new ones are made, so that both sets are never held at once.
    _kept.reset();
    if (SDL_RenderTargetSupported(&_renderer) == SDL_FALSE) {
        return false;
    }
    auto kept = std::make_unique<KeptPicture>();
    kept->size = size;
    std::vector<Sdl::Owned<SDL_Texture>*> pictures{&kept->picture, &kept->spare};
    if (_isSoftware) {
        pictures.push_back(&kept->scratch);
    }
    for (Sdl::Owned<SDL_Texture>* picture : pictures) {
        picture->reset(
            SDL_CreateTexture(&_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.x, size.y));
        if (!*picture) {
            Log::Warning("Cannot keep the last frame, so every frame is drawn whole: {}", SDL_GetError());
            return false;
        }
        SDL_SetTextureBlendMode(picture->get(), SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(picture->get(), SDL_ScaleModeNearest);
    }
    // Handed over only once all of its textures exist, so a `_kept` that is set is complete.
    _kept = std::move(kept);
    return true;
}

// With an `area`, only what overlaps it is drawn, and `_batchItems` must already have been filled
// for this same list. `clipToArea` false still culls by the area but lets what remains draw past
// its edges.
void Painter::Draw(const DrawList& list, std::span<const DrawList::ScreenVertex> vertices, Color background,
                   const PixelRect* area, bool clipToArea) {
    const Pixel clear = ToPixel(background);
    SDL_SetRenderDrawColor(&_renderer, clear.r, clear.g, clear.b, SDL_ALPHA_OPAQUE);
    if (area == nullptr) {
        SDL_RenderSetClipRect(&_renderer, nullptr);
        SDL_RenderClear(&_renderer);
    } else {
        // SDL_RenderClear ignores the clip rectangle and would wipe the whole target, so an area
        // is filled instead, without blending.
        const SDL_Rect fill{area->x, area->y, area->width, area->height};
        SDL_RenderSetClipRect(&_renderer, &fill);
        SDL_SetRenderDrawBlendMode(&_renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(&_renderer, &fill);
    }

    const auto& batches = list.Batches();
    const auto outside = [area](const PixelRect& bounds) { return !bounds.Overlaps(*area); };

    for (std::size_t number = 0; number < batches.size(); ++number) {
        const DrawList::Batch& batch = batches[number];
        if (batch.clip && batch.clip->IsEmpty()) {
            continue;
        }
        // A batch is held to both its own clip and the area: a clip from 0 to 100 across and an
        // area from 80 to 200 leave 80 to 100.
        PixelRect clip = batch.clip.value_or(PixelRect{});
        if (area != nullptr && clipToArea) {
            if (batch.clip) {
                clip = clip.Intersection(*area);
                if (clip.IsEmpty()) {
                    continue;
                }
            } else {
                clip = *area;
            }
        }

        // Only what reaches into the area: of a large mesh, only some triangles. A quad stays whole, which the
        // software renderer copies as a rectangle.
        const int* indices = list.Indices().data() + batch.firstIndex;
        int indexCount = batch.indexCount;
        if (area != nullptr) {
            _culled.clear();
            bool all = true;
            const auto take = [&](const DrawList::Item& item) {
                if (outside(item.bounds)) {
                    all = false;
                    return false;
                }
                const int* from = list.Indices().data() + item.firstIndex;
                _culled.insert(_culled.end(), from, from + item.indexCount);
                return true;
            };
            for (int index = _batchItems[number]; index < _batchItems[number + 1]; ++index) {
                const DrawList::Item& item = list.Items()[index];
                // An item with a negative `mesh` is kept or dropped as one. Any other is tested
                // triangle by triangle, once its own bounds reach the area.
                if (item.mesh < 0) {
                    take(item);
                } else if (outside(item.bounds)) {
                    all = false;
                } else {
                    for (std::size_t triangle = 0; 3 * triangle < static_cast<std::size_t>(item.indexCount);
                         ++triangle) {
                        take(list.Triangle(item, triangle));
                    }
                }
            }
            if (_culled.empty()) {
                continue;
            }
            // When nothing was left out, the list's own indices serve and the copies go unused.
            if (!all) {
                indices = _culled.data();
                indexCount = static_cast<int>(_culled.size());
            }
        }

        // Textured geometry blends by the texture's mode, plain geometry by the renderer's.
        // Batches may share a texture, so the mode is set anew for each.
        const SDL_BlendMode blending = batch.paint.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        SDL_Texture* texture = nullptr;
        if (batch.paint.texture != nullptr) {
            auto* page = _residents.Find(batch.paint);
            // A page that has not come, or whose picture could not be made, leaves its batch out
            // of this frame.
            if (page == nullptr || !page->picture) {
                continue;
            }
            _residents.Use(*page);
            texture = page->picture->texture.get();
            SDL_SetTextureBlendMode(texture, blending);
        } else {
            SDL_SetRenderDrawBlendMode(&_renderer, blending);
        }

        const SDL_Rect clipRect{clip.x, clip.y, clip.width, clip.height};
        SDL_RenderSetClipRect(&_renderer, batch.clip || (area != nullptr && clipToArea) ? &clipRect : nullptr);

        constexpr int Stride = sizeof(DrawList::ScreenVertex);
        const DrawList::ScreenVertex* first = vertices.data() + batch.firstVertex;
        // The vertex pointers start at the batch's first vertex, so its indices count from there,
        // not from the start of the list.
        SDL_RenderGeometryRaw(&_renderer, texture, &first->position.x, Stride,
                              reinterpret_cast<const SDL_Color*>(&first->color), Stride, &first->uv.x, Stride,
                              batch.vertexCount, indices, indexCount, sizeof(int));
    }
}

// Moves each vertex to a whole pixel of the output, then back into the list's units: at a scale of
// 1.5, 3.4 becomes 5.1, is rounded to pixel 5 and returns as about 3.33. The span views `_snapped`
// and holds until the next call.
std::span<const DrawList::ScreenVertex> Painter::Snapped(const DrawList& list) {
    Vec2 scale{};
    SDL_RenderGetScale(&_renderer, &scale.x, &scale.y);
    _snapped.assign(list.Vertices().begin(), list.Vertices().end());
    for (DrawList::ScreenVertex& vertex : _snapped) {
        // Rounding half up, unlike glm::round, gives the same result for what is only moved by whole pixels.
        vertex.position = glm::floor(vertex.position * scale + 0.5f) / scale;
    }
    return _snapped;
}

// The next Show finds no kept picture and so draws its frame whole. Readings under way are not
// dropped, and a later Load takes them in.
void Painter::Forget() {
    _residents.Clear();
    _kept.reset();
}

// `prepare` runs on a worker and captures nothing, so it stays away from the renderer; textures
// are made in `take` and `make`, on the thread that calls Load. Those two capture `this`, so the
// painter must not move.
Painter::Pages::Upload Painter::Upload() {
    return {
        .prepare = [](const std::string& path, bool grey) { return ForTexture(ReadPageFile(path), grey); },
        .take = [this](const PageKey&, Bitmap pixels) { return MakeTexture(pixels); },
        .make = [this](const Bitmap& pixels, bool grey) { return MakeTexture(ForTexture(pixels, grey)); },
        .update =
            [](Resident& page, const Bitmap& pixels, std::span<const PixelRect> writes, bool grey) {
                // The cache calls this only when there are new writes, so `front` exists. They go
                // up as one rectangle: writes of 10 by 10 at 0, 0 and at 90, 90 upload 100 by 100
                // pixels.
                PixelRect changed = writes.front();
                for (const PixelRect& write : writes) {
                    changed = changed.Union(write);
                }
                // Keeps Cut within the bitmap when a write reaches past its edge.
                changed = changed.Intersection({0, 0, pixels.Width(), pixels.Height()});
                if (!changed.IsEmpty()) {
                    const SDL_Rect area{changed.x, changed.y, changed.width, changed.height};
                    const Bitmap patch = ForTexture(Cut(pixels, area), grey);
                    SDL_UpdateTexture(page.texture.get(), &area, &patch.At(0, 0), patch.Pitch());
                }
            },
        .bytes = [](const Resident& page) { return page.bytes; },
    };
}

// Without a texture the page is held with no picture, so the failure is not met again each frame.
std::optional<Painter::Resident> Painter::MakeTexture(const Bitmap& pixels) {
    std::shared_ptr<SDL_Texture> texture(
        SDL_CreateTexture(&_renderer, TextureFormat, SDL_TEXTUREACCESS_STATIC, pixels.Width(), pixels.Height()),
        SDL_DestroyTexture);
    if (!texture) {
        Log::Error("Cannot make a texture: {}", SDL_GetError());
        return std::nullopt;
    }
    SDL_UpdateTexture(texture.get(), nullptr, &pixels.At(0, 0), pixels.Pitch());
    SDL_SetTextureScaleMode(texture.get(), _isPhotograph ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return Resident{std::move(texture),
                    static_cast<std::size_t>(pixels.Pitch()) * static_cast<std::size_t>(pixels.Height())};
}

namespace {

/// The software renderer neither filters triangles nor places them between pixels. Drawing at twice the size and
/// averaging makes up for both, in a picture small enough: its triangles' sums overflow in 32 bits beyond about as
/// many pixels as a 3840 by 2160 screen has.
int OversamplingFor(int width, int height) {
    constexpr std::int64_t MostPixels = 3840 * 2160;
    // 1920 by 1080 comes to exactly the limit when doubled both ways and still gets 2; one column
    // more gets 1. The product is taken in 64 bits so that large sizes do not overflow.
    return std::int64_t(width) * height * 4 <= MostPixels ? 2 : 1;
}

} // namespace

struct MemoryScreen::Surfaces {
    Surfaces(int width, int height)
        : oversampling(OversamplingFor(width, height)),
          large(SDL_CreateRGBSurfaceWithFormat(0, width * oversampling, height * oversampling, 32,
                                               SDL_PIXELFORMAT_XRGB8888)),
          small(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XRGB8888)),
          renderer(large ? SDL_CreateSoftwareRenderer(large.get()) : nullptr) {
        if (!renderer || !small) {
            Sdl::Fail("Cannot draw in memory");
        }
        SDL_RenderSetScale(renderer.get(), float(oversampling), float(oversampling));
        painter.emplace(*renderer);
        // Has to be set before the first Load, because MakeTexture picks the scale mode by it
        // once, when a texture is made.
        painter->_isPhotograph = true;
    }

    Bitmap Read() const {
        // Drawing may still be queued, and the surface's pixels are current only after a flush.
        SDL_RenderFlush(renderer.get());
        // Both surfaces share one 32-bit format, which the stretch requires; the blit then
        // converts to the bitmap's own order.
        SDL_SoftStretchLinear(large.get(), nullptr, small.get(), nullptr);
        Bitmap picture(small->w, small->h);
        SDL_BlitSurface(small.get(), nullptr, Sdl::SurfaceOver(picture).get(), nullptr);
        return picture;
    }

    // The order of these members matters: `oversampling` sizes `large`, `renderer` draws on
    // `large` and `painter` uses `renderer`. They are destroyed in reverse, so nothing outlives
    // what it draws with.
    int oversampling;
    Sdl::Owned<SDL_Surface> large;
    Sdl::Owned<SDL_Surface> small;
    Sdl::Owned<SDL_Renderer> renderer;
    std::optional<Painter> painter;
};

MemoryScreen::MemoryScreen() = default;

MemoryScreen::~MemoryScreen() = default;

// The surfaces last from call to call, so `damage` is relative to the list shown before. Another
// size starts over with a new painter, which has no kept picture and draws its first frame whole.
// Empty damage still returns the picture.
Bitmap MemoryScreen::Show(const DrawList& list, Color background, const FrameDamage& damage) {
    const Vec2i size(list.ScreenSize());
    if (!_surfaces || _surfaces->small->w != size.x || _surfaces->small->h != size.y) {
        _surfaces.reset();
        _surfaces = std::make_unique<Surfaces>(size.x, size.y);
    }
    _surfaces->painter->Load(list);
    _surfaces->painter->Show(list, background, damage);
    return _surfaces->Read();
}

} // namespace Mevo
