/*
 * Draws a DrawList through an SDL renderer, keeping the textures it needs and, where it can, the
 * last frame's picture. Load counts the frame and brings in its pages. Submit does that itself and
 * then draws everything, while Show expects Load to have run and redraws only the damaged areas of
 * the kept picture. Both end by evicting textures that have long gone unused. Files are read and
 * converted on other threads, but textures are made and filled in the calls that Load makes.
 * Photograph and MemoryScreen run the same painter over a surface in memory.
 */
#include "engine/graphics/painter.h"

#include "engine/graphics/sdl.h"
#include "engine/graphics/texture.h"
#include "engine/log/log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

namespace Mevo {
namespace {

/// Beyond this, textures that have not been drawn lately make way.
constexpr std::size_t TextureBudget = std::size_t{32} << 20;
// A page last used in frame 100 can go from frame 130 on.
constexpr std::uint64_t RecentFrames = 30;
/// Every renderer takes this channel order as it is, and software OpenGL has its fast paths for it.
constexpr auto TextureFormat = SDL_PIXELFORMAT_BGRA32;

/// The result's bytes are in the texture's order.
Bitmap ForTexture(Bitmap pixels, bool grey) {
    // Done while the channels are still in the bitmap's own order, before red and blue change
    // places.
    if (grey) {
        pixels.MakeGrey();
    }
    for (int y = 0; y < pixels.Height(); ++y) {
        for (Pixel& pixel : std::span(&pixels.At(0, y), static_cast<std::size_t>(pixels.Width()))) {
            std::swap(pixel.r, pixel.b);
        }
    }
    return pixels;
}

// Copies row by row without clipping, so the area must lie within the picture.
Bitmap Cut(const Bitmap& pixels, const SDL_Rect& area) {
    Bitmap part(area.w, area.h);
    for (int y = 0; y < area.h; ++y) {
        std::copy_n(&pixels.At(area.x, area.y + y), area.w, &part.At(0, y));
    }
    return part;
}

} // namespace

struct Painter::Resident {
    /// Null when the picture could not be loaded, so that it is reported once.
    Sdl::Owned<SDL_Texture> texture;
    // What Upload added to _residentBytes, and what eviction takes off again. It stays 0 without a
    // texture.
    std::size_t bytes = 0;
    // How many entries of the texture's Writes() it already holds; UpdateFromMemory goes on from
    // there.
    std::size_t writesSeen = 0;
    // The value of _frame when it was last in use, by which EvictUnused picks the oldest.
    std::uint64_t lastFrame = 0;
};

struct Painter::KeptPicture {
    // The whole last frame, which Show mends and then copies to the screen.
    Sdl::Owned<SDL_Texture> picture;
    // Takes the scrolled picture, as a texture cannot be copied onto itself, and then changes
    // places with it.
    Sdl::Owned<SDL_Texture> spare;
    /// Where the software renderer draws a damaged area before it is copied into the picture.
    Sdl::Owned<SDL_Texture> scratch;
    // In pixels of the output, not in the list's units.
    Vec2i size{};
};

Painter::Painter(SDL_Renderer& renderer) : _renderer(renderer) {
    SDL_RendererInfo info{};
    _isSoftware = SDL_GetRendererInfo(&renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Defined here, where Resident and KeptPicture are complete, as deleting them through
// std::unique_ptr requires.
Painter::~Painter() = default;

// Sends one translucent rectangle through the whole path of a frame. SDL queues its drawing, so
// the flush is what makes the renderer carry it out now. It counts as a frame in _frame.
void Painter::WarmUp() {
    DrawList list;
    list.Reset({1, 1});
    list.AddRect({{0, 0}, {1, 1}}, Affine(), {0, 0, 0, 0.5f});
    Submit(list, {0, 0, 0, 1});
    SDL_RenderFlush(&_renderer);
}

void Painter::Submit(const DrawList& list, Color background) {
    Load(list);
    Draw(list, _isSoftware ? Snapped(list) : list.Vertices(), background, nullptr);
    EvictUnused();
}

// The count goes up first, so that a page taken in by LoadPages bears this frame's number.
void Painter::Load(const DrawList& list) {
    ++_frame;
    LoadPages(list);
    // What the frame shows is in use, even where the kept picture holds it and nothing draws it again.
    for (const DrawList::Batch& batch : list.Batches()) {
        if (Resident* resident = batch.paint.texture != nullptr ? Find(batch.paint) : nullptr) {
            resident->lastFrame = _frame;
        }
    }
}

// Gives 1 when the paint's page is there or has no file to wait for, 3 when its reading ended
// without a texture, 2 when only something else that Find returns can be drawn for it, and 0 when
// there is nothing yet.
int Painter::PageState(const Paint& paint) {
    if (paint.texture->Path(paint.halfSize).empty()) {
        return 1;
    }
    const auto found = _residents.find(PageKeyOf(paint));
    if (found != _residents.end()) {
        return found->second->texture ? 1 : 3;
    }
    return Find(paint) != nullptr ? 2 : 0;
}

// Load must have been called with the same list, as no page is brought in here. The damage is
// relative to what the last call left in the kept picture.
void Painter::Show(const DrawList& list, Color background, const FrameDamage& damage) {
    Vec2 scale{};
    SDL_RenderGetScale(&_renderer, &scale.x, &scale.y);
    Vec2i size{};
    SDL_GetRendererOutputSize(&_renderer, &size.x, &size.y);
    // Worked out before MakeKeptPicture, after which the sizes agree. A new picture holds nothing
    // of the last frame and has to be drawn whole.
    const bool renewed = !_kept || _kept->size != size;
    // Snapped reads the scale of the current target, so it comes before the target changes.
    const auto vertices = _isSoftware ? Snapped(list) : list.Vertices();
    // With no picture to mend, the whole frame goes straight to the current target, whatever the
    // damage says.
    if (!MakeKeptPicture(size)) {
        Draw(list, vertices, background, nullptr);
        return EvictUnused();
    }
    // Copies are placed in the list's units: an output of 1920 by 1080 at a scale of 1.5 is 1280
    // by 720 there.
    const Vec2i logical(glm::round(Vec2(size) / scale));
    const bool full = damage.full || renewed;

    // Moves the last frame instead of drawing it again. With a scroll of {0, -10} and a height of
    // 720, the rows from 710 down keep what the spare held before, so the damaged areas must cover
    // them.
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
        // Finds where each batch's items begin, with one entry more for the end. Going backwards
        // leaves the first item of each batch. Items must lie in the order of their batches: for
        // items of batches 0, 0 and 2 out of three, this gives {0, 3, 2, 3}.
        _batchItems.assign(list.Batches().size() + 1, static_cast<int>(list.Items().size()));
        for (int item = static_cast<int>(list.Items().size()) - 1; item >= 0; --item) {
            _batchItems[list.Items()[item].batch] = item;
        }
        // A batch without items takes the start of the next, so that its range is empty: {0, 3, 2,
        // 3} becomes {0, 2, 2, 3}, and batch 1 runs from 2 to 2.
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
            Draw(list, vertices, background, &area, false);
            SDL_SetRenderTarget(&_renderer, _kept->picture.get());
            SDL_RenderSetScale(&_renderer, scale.x, scale.y);
            SDL_RenderSetClipRect(&_renderer, nullptr);
            const SDL_Rect to{area.x, area.y, area.width, area.height};
            // SDL scales where a copy goes but takes its source in the texture's pixels. At a
            // scale of 2, the area {10, 20, 30, 40} is read from {20, 40, 60, 80}.
            const SDL_Rect from{static_cast<int>(std::lround(static_cast<float>(area.x) * scale.x)),
                                static_cast<int>(std::lround(static_cast<float>(area.y) * scale.y)),
                                static_cast<int>(std::lround(static_cast<float>(area.width) * scale.x)),
                                static_cast<int>(std::lround(static_cast<float>(area.height) * scale.y))};
            SDL_RenderCopy(&_renderer, _kept->scratch.get(), &from, &to);
        }
    }
    // Back on the default target, the whole picture is copied, since what that target held before
    // is not relied on.
    SDL_SetRenderTarget(&_renderer, nullptr);
    SDL_RenderSetClipRect(&_renderer, nullptr);
    SDL_RenderCopy(&_renderer, _kept->picture.get(), nullptr, nullptr);
    EvictUnused();
}

// Returns whether there is a picture of this size to draw into. On failure _kept stays null, so
// the next frame tries again.
bool Painter::MakeKeptPicture(Vec2i size) {
    if (_kept && _kept->size == size) {
        return true;
    }
    // The old pictures go first, so that both sets are not in memory at once.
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
        // A copy has to replace what lies under it, pixel for pixel, or a scrolled picture would
        // blend with the spare's old contents or blur.
        SDL_SetTextureBlendMode(picture->get(), SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(picture->get(), SDL_ScaleModeNearest);
    }
    _kept = std::move(kept);
    return true;
}

// Draws everything when `area` is null, and otherwise only what reaches into it, for which
// _batchItems must be filled from the same list. Without `clipToArea`, items may spill over the
// area's edges, and the caller must use no more than the area.
void Painter::Draw(const DrawList& list, std::span<const DrawList::ScreenVertex> vertices, Color background,
                   const PixelRect* area, bool clipToArea) {
    const Pixel clear = ToPixel(background);
    SDL_SetRenderDrawColor(&_renderer, clear.r, clear.g, clear.b, SDL_ALPHA_OPAQUE);
    if (area == nullptr) {
        SDL_RenderSetClipRect(&_renderer, nullptr);
        SDL_RenderClear(&_renderer);
    } else {
        // SDL_RenderClear takes no notice of the clip, so an area is filled as a rectangle,
        // without blending, to replace what was there.
        const SDL_Rect fill{area->x, area->y, area->width, area->height};
        SDL_RenderSetClipRect(&_renderer, &fill);
        SDL_SetRenderDrawBlendMode(&_renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(&_renderer, &fill);
    }

    const auto& batches = list.Batches();
    // Touching edges do not count as overlap: bounds from 0 to 10 are outside an area that starts
    // at 10. Call it only with an area.
    const auto outside = [area](const PixelRect& bounds) {
        return bounds.x + bounds.width <= area->x || bounds.x >= area->x + area->width ||
               bounds.y + bounds.height <= area->y || bounds.y >= area->y + area->height;
    };

    for (std::size_t number = 0; number < batches.size(); ++number) {
        const DrawList::Batch& batch = batches[number];
        if (batch.clip && (batch.clip->width == 0 || batch.clip->height == 0)) {
            continue;
        }
        PixelRect clip = batch.clip.value_or(PixelRect{});
        if (area != nullptr && clipToArea) {
            if (batch.clip) {
                // The part that both share: a clip of {0, 0, 100, 50} and an area of {80, 40, 50,
                // 50} leave {80, 40, 20, 10}.
                const int left = std::max(clip.x, area->x);
                const int top = std::max(clip.y, area->y);
                const int right = std::min(clip.x + clip.width, area->x + area->width);
                const int bottom = std::min(clip.y + clip.height, area->y + area->height);
                if (right <= left || bottom <= top) {
                    continue;
                }
                clip = {left, top, right - left, bottom - top};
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
            // Stays true while nothing is left out, and then the batch's own indices serve instead
            // of the copy.
            bool all = true;
            const auto take = [&](const DrawList::Item& item) {
                if (outside(item.bounds) || item.bounds.width == 0 || item.bounds.height == 0) {
                    all = false;
                    return false;
                }
                const int* from = list.Indices().data() + item.firstIndex;
                // Copied unchanged and in order: they count from the batch's first vertex, which
                // is still what SDL is given, and later items still cover earlier ones.
                _culled.insert(_culled.end(), from, from + item.indexCount);
                return true;
            };
            for (int index = _batchItems[number]; index < _batchItems[number + 1]; ++index) {
                const DrawList::Item& item = list.Items()[index];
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
            if (!all) {
                indices = _culled.data();
                indexCount = static_cast<int>(_culled.size());
            }
        }

        const SDL_BlendMode blending = batch.paint.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        SDL_Texture* texture = nullptr;
        if (batch.paint.texture != nullptr) {
            Resident* resident = Find(batch.paint);
            // A page that has not come yet, or could not be loaded, leaves its batch out of this
            // frame.
            if (resident == nullptr || !resident->texture) {
                continue;
            }
            resident->lastFrame = _frame;
            texture = resident->texture.get();
            SDL_SetTextureBlendMode(texture, blending);
        } else {
            // Without a texture, SDL takes the blending from the renderer's own draw mode.
            SDL_SetRenderDrawBlendMode(&_renderer, blending);
        }

        const SDL_Rect clipRect{clip.x, clip.y, clip.width, clip.height};
        // Null also lifts the clip set for filling the area, which matters when the batch has none
        // and `clipToArea` is false.
        SDL_RenderSetClipRect(&_renderer, batch.clip || (area != nullptr && clipToArea) ? &clipRect : nullptr);

        constexpr int Stride = sizeof(DrawList::ScreenVertex);
        const DrawList::ScreenVertex* first = vertices.data() + batch.firstVertex;
        SDL_RenderGeometryRaw(&_renderer, texture, &first->position.x, Stride,
                              reinterpret_cast<const SDL_Color*>(&first->color), Stride, &first->uv.x, Stride,
                              batch.vertexCount, indices, indexCount, sizeof(int));
    }
}

// Moves the vertices onto whole pixels of the output: at a scale of 2, 10.3 becomes 21 pixels, or
// 10.5. Positions of -0.5 and 0.5 at a scale of 1 go to 0 and 1, still one pixel apart, where
// glm::round would give -1 and 1. The result views _snapped and holds until the next call.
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

// Drops every texture along with the count of their bytes. Readings under way are kept and taken
// in later, and the next Show draws its frame whole.
void Painter::Forget() {
    _residents.clear();
    _residentBytes = 0;
    _kept.reset();
}

void Painter::LoadPages(const DrawList& list) {
    // The namespace is needed, as this method hides the template of the same name. A photograph
    // waits for all of its pages, having no later frame to show them in. Nothing stands in for a
    // missing page, so an opaque one with neither size there makes a frame wait.
    Mevo::LoadPages(list, _residents, _readings, _isPhotograph,
                    PageLoading{[this](const Paint& paint) { StartReading(paint); }, [this] { FinishReading(); },
                                [this](const Paint& paint) { UpdateFromMemory(paint); },
                                [](const Paint&) { return false; }});
}

void Painter::StartReading(const Paint& paint) {
    // The conversion runs on the reading thread too, which leaves only the upload to the thread
    // that draws.
    StartReadingPage(_readings, paint, [](Bitmap picture, bool grey) { return ForTexture(std::move(picture), grey); });
}

void Painter::FinishReading() {
    Reading reading = std::move(_readings.front());
    _readings.pop_front();
    // Entered before the result is asked for: if the reading failed, the entry stays without a
    // texture, and LoadPages does not start the same file again while it is there.
    Resident& resident = *(_residents[reading.key] = std::make_unique<Resident>());
    resident.lastFrame = _frame;
    try {
        // Waits when the reading is not done yet, and throws here what was thrown on its thread.
        Upload(resident, reading.pixels.get());
    } catch (const std::runtime_error& error) {
        Log::Error(error.what());
    }
}

// Uploads the whole picture the first time, and afterwards one rectangle around everything written
// since. Writes of {0, 0, 10, 10} and {20, 0, 10, 10} are sent together as {0, 0, 30, 10}.
void Painter::UpdateFromMemory(const Paint& paint) {
    auto& resident = _residents[PageKeyOf(paint)];
    const auto& writes = paint.texture->Writes();
    if (!resident) {
        resident = std::make_unique<Resident>();
        Upload(*resident, ForTexture(paint.texture->Pixels(), paint.grey));
    } else if (resident->texture && resident->writesSeen < writes.size()) {
        SDL_Rect changed{};
        for (const PixelRect& write : std::span(writes).subspan(resident->writesSeen)) {
            const SDL_Rect area{write.x, write.y, write.width, write.height};
            // An empty rectangle adds nothing to a union, so starting from one does not pull in
            // the corner at the origin.
            SDL_UnionRect(&changed, &area, &changed);
        }
        if (SDL_RectEmpty(&changed) == SDL_FALSE) {
            const Bitmap patch = ForTexture(Cut(paint.texture->Pixels(), changed), paint.grey);
            SDL_UpdateTexture(resident->texture.get(), &changed, &patch.At(0, 0), patch.Pitch());
        }
    }
    resident->writesSeen = writes.size();
}

// Takes pixels already put in order by ForTexture, and a Resident that is new: the bytes of an
// earlier texture would stay in the count.
void Painter::Upload(Resident& resident, const Bitmap& pixels) {
    resident.texture.reset(
        SDL_CreateTexture(&_renderer, TextureFormat, SDL_TEXTUREACCESS_STATIC, pixels.Width(), pixels.Height()));
    if (!resident.texture) {
        return Log::Error("Cannot make a texture: {}", SDL_GetError());
    }
    SDL_UpdateTexture(resident.texture.get(), nullptr, &pixels.At(0, 0), pixels.Pitch());
    SDL_SetTextureScaleMode(resident.texture.get(), _isPhotograph ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    resident.bytes = static_cast<std::size_t>(pixels.Pitch()) * static_cast<std::size_t>(pixels.Height());
    _residentBytes += resident.bytes;
}

// Frees the longest unused first. Eight textures of 1024 by 1024 at 4 bytes a pixel come to
// exactly 32 MiB, and nothing goes until there is more.
void Painter::EvictUnused() {
    while (_residentBytes > TextureBudget) {
        const auto oldest =
            std::ranges::min_element(_residents, {}, [](const auto& entry) { return entry.second->lastFrame; });
        // If even the oldest was in use lately, so were all the others, and the budget is exceeded
        // rather than having them loaded again at once.
        if (oldest->second->lastFrame + RecentFrames > _frame) {
            return;
        }
        _residentBytes -= oldest->second->bytes;
        _residents.erase(oldest);
    }
}

namespace {

/// The software renderer neither filters triangles nor places them between pixels. Drawing at twice the size and
/// averaging makes up for both, in a picture small enough: its triangles' sums overflow in 32 bits beyond about as
/// many pixels as a 3840 by 2160 screen has.
int OversamplingFor(int width, int height) {
    constexpr std::int64_t MostPixels = 3840 * 2160;
    // Widened before multiplying, so that a large size does not overflow. 1920 by 1080 just fits
    // and is doubled, while 2560 by 1440 is drawn at its own size.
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
        // The renderer is null without the large surface, so this covers all three.
        if (!renderer || !small) {
            Sdl::Fail("Cannot draw in memory");
        }
        // The list keeps its own units: at twice the size, a width of 100 fills 200 pixels.
        SDL_RenderSetScale(renderer.get(), float(oversampling), float(oversampling));
        painter.emplace(*renderer);
        painter->_isPhotograph = true;
    }

    Bitmap Read() const {
        // Drawing may still be queued, and the surface would be read without it.
        SDL_RenderFlush(renderer.get());
        // SDL stretches only between surfaces of one format, so the result goes to `small` first
        // and the blit converts it to the bitmap's.
        SDL_SoftStretchLinear(large.get(), nullptr, small.get(), nullptr);
        Bitmap picture(small->w, small->h);
        SDL_BlitSurface(small.get(), nullptr, Sdl::SurfaceOver(picture).get(), nullptr);
        return picture;
    }

    // The order of the members matters: each is made from those before it, and they are destroyed
    // in reverse, so the painter's textures go before the renderer, and the renderer before the
    // surface it draws on.
    int oversampling;
    Sdl::Owned<SDL_Surface> large;
    Sdl::Owned<SDL_Surface> small;
    Sdl::Owned<SDL_Renderer> renderer;
    std::optional<Painter> painter;
};

// Everything is made for this one picture, so each page it shows is loaded anew.
Bitmap Painter::Photograph(const DrawList& list, Color background, int width, int height) {
    MemoryScreen::Surfaces surfaces(width, height);
    surfaces.painter->Submit(list, background);
    return surfaces.Read();
}

MemoryScreen::MemoryScreen() = default;

MemoryScreen::~MemoryScreen() = default;

// The surfaces are kept between calls, and with them the loaded pages and the last frame that the
// damage refers to. Another size starts over with a new painter, whose first frame is drawn whole.
Bitmap MemoryScreen::Show(const DrawList& list, Color background, const FrameDamage& damage) {
    const Vec2i size(list.ScreenSize());
    if (!_surfaces || _surfaces->small->w != size.x || _surfaces->small->h != size.y) {
        // Frees the old surfaces before the new ones are made, and leaves none behind if making
        // them throws.
        _surfaces.reset();
        _surfaces = std::make_unique<Surfaces>(size.x, size.y);
    }
    _surfaces->painter->Load(list);
    _surfaces->painter->Show(list, background, damage);
    return _surfaces->Read();
}

} // namespace Mevo
