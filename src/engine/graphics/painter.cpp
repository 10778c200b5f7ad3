#include "engine/graphics/painter.h"

#include "engine/graphics/sdl.h"
#include "engine/graphics/texture.h"
#include "engine/log/log.h"

#include <algorithm>

namespace Mevo {
namespace {

/// Beyond this, textures that have not been drawn lately make way.
constexpr std::size_t TextureBudget = std::size_t{32} << 20;
constexpr std::uint64_t RecentFrames = 30;
/// Every renderer takes this channel order as it is, and software OpenGL has its fast paths for it.
constexpr auto TextureFormat = SDL_PIXELFORMAT_BGRA32;
/// Each takes a core, and twice its page's size in memory.
constexpr std::size_t MaxReadings = 3;

/// The library keeps an error text for each thread, and frees it by itself only for threads of its own.
struct ThreadCleanup {
    ~ThreadCleanup() { SDL_TLSCleanup(); }
};

/// The result's bytes are in the texture's order.
Bitmap ForTexture(Bitmap pixels, bool grey) {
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
    std::size_t bytes = 0;
    std::size_t writesSeen = 0;
    std::uint64_t lastFrame = 0;
};

Painter::Painter(SDL_Renderer& renderer) : _renderer(renderer) {
    SDL_RendererInfo info{};
    _isSoftware = SDL_GetRendererInfo(&renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

Painter::~Painter() = default;

void Painter::WarmUp() {
    DrawList list;
    list.Reset({1, 1});
    list.AddRect({{0, 0}, {1, 1}}, Affine(), {0, 0, 0, 0.5f});
    Submit(list, {0, 0, 0, 1});
    SDL_RenderFlush(&_renderer);
}

void Painter::Submit(const DrawList& list, Color background) {
    ++_frame;
    LoadPages(list);
    const Pixel clear = ToPixel(background);
    SDL_RenderSetClipRect(&_renderer, nullptr);
    SDL_SetRenderDrawColor(&_renderer, clear.r, clear.g, clear.b, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(&_renderer);

    const auto& vertices = _isSoftware ? Snapped(list) : list.Vertices();
    for (const DrawList::Batch& batch : list.Batches()) {
        if (batch.clip && (batch.clip->width == 0 || batch.clip->height == 0)) {
            continue;
        }
        const SDL_BlendMode blending = batch.paint.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        SDL_Texture* texture = nullptr;
        if (batch.paint.texture != nullptr) {
            Resident* resident = Find(batch.paint);
            if (resident == nullptr || !resident->texture) {
                continue;
            }
            resident->lastFrame = _frame;
            texture = resident->texture.get();
            SDL_SetTextureBlendMode(texture, blending);
        } else {
            SDL_SetRenderDrawBlendMode(&_renderer, blending);
        }

        const PixelRect area = batch.clip.value_or(PixelRect{});
        const SDL_Rect clip{area.x, area.y, area.width, area.height};
        SDL_RenderSetClipRect(&_renderer, batch.clip ? &clip : nullptr);

        constexpr int Stride = sizeof(DrawList::ScreenVertex);
        const DrawList::ScreenVertex* first = vertices.data() + batch.firstVertex;
        SDL_RenderGeometryRaw(&_renderer, texture, &first->position.x, Stride,
                              reinterpret_cast<const SDL_Color*>(&first->color), Stride, &first->uv.x, Stride,
                              batch.vertexCount, list.Indices().data() + batch.firstIndex, batch.indexCount,
                              sizeof(int));
    }
    EvictUnused();
}

const std::vector<DrawList::ScreenVertex>& Painter::Snapped(const DrawList& list) {
    Vec2 scale{};
    SDL_RenderGetScale(&_renderer, &scale.x, &scale.y);
    _snapped = list.Vertices();
    for (DrawList::ScreenVertex& vertex : _snapped) {
        vertex.position = glm::round(vertex.position * scale) / scale;
    }
    return _snapped;
}

void Painter::Forget() {
    _residents.clear();
    _residentBytes = 0;
}

Painter::Key Painter::KeyOf(const Paint& paint) {
    return {paint.texture->Id(), paint.grey, paint.halfSize};
}

Painter::Resident* Painter::Find(const Paint& paint) {
    for (const bool halfSize : {paint.halfSize, !paint.halfSize}) {
        if (const auto found = _residents.find({paint.texture->Id(), paint.grey, halfSize});
            found != _residents.end()) {
            return found->second.get();
        }
    }
    return nullptr;
}

void Painter::LoadPages(const DrawList& list) {
    // One a frame, since handing a page over takes some milliseconds too.
    if (!_readings.empty() && _readings.front().pixels.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        FinishReading();
    }
    const bool waits = _isPhotograph || std::ranges::any_of(list.Batches(), [this](const DrawList::Batch& batch) {
                           return batch.paint.texture != nullptr && batch.paint.opaque && Find(batch.paint) == nullptr;
                       });
    for (const DrawList::Batch& batch : list.Batches()) {
        const Paint& paint = batch.paint;
        if (paint.texture == nullptr) {
            continue;
        }
        if (paint.texture->Path(paint.halfSize).empty()) {
            UpdateFromMemory(paint);
        } else if (!_residents.contains(KeyOf(paint)) &&
                   std::ranges::count(_readings, KeyOf(paint), &Reading::key) == 0) {
            if (waits && _readings.size() == MaxReadings) {
                FinishReading();
            }
            if (_readings.size() < MaxReadings) {
                StartReading(paint);
            }
        }
    }
    while (waits && !_readings.empty()) {
        FinishReading();
    }
}

void Painter::StartReading(const Paint& paint) {
    const auto read = [path = paint.texture->Path(paint.halfSize), grey = paint.grey] {
        const ThreadCleanup cleanup;
        return ForTexture(Bitmap::Load(path), grey);
    };
    _readings.push_back({KeyOf(paint), std::async(std::launch::async, read)});
}

void Painter::FinishReading() {
    Reading reading = std::move(_readings.front());
    _readings.pop_front();
    Resident& resident = *(_residents[reading.key] = std::make_unique<Resident>());
    resident.lastFrame = _frame;
    try {
        Upload(resident, reading.pixels.get());
    } catch (const std::runtime_error& error) {
        Log::Error(error.what());
    }
}

void Painter::UpdateFromMemory(const Paint& paint) {
    auto& resident = _residents[KeyOf(paint)];
    const auto& writes = paint.texture->Writes();
    if (!resident) {
        resident = std::make_unique<Resident>();
        Upload(*resident, ForTexture(paint.texture->Pixels(), paint.grey));
    } else if (resident->texture && resident->writesSeen < writes.size()) {
        SDL_Rect changed{};
        for (const PixelRect& write : std::span(writes).subspan(resident->writesSeen)) {
            const SDL_Rect area{write.x, write.y, write.width, write.height};
            SDL_UnionRect(&changed, &area, &changed);
        }
        if (SDL_RectEmpty(&changed) == SDL_FALSE) {
            const Bitmap patch = ForTexture(Cut(paint.texture->Pixels(), changed), paint.grey);
            SDL_UpdateTexture(resident->texture.get(), &changed, &patch.At(0, 0), patch.Pitch());
        }
    }
    resident->writesSeen = writes.size();
}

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

void Painter::EvictUnused() {
    while (_residentBytes > TextureBudget) {
        const auto oldest =
            std::ranges::min_element(_residents, {}, [](const auto& entry) { return entry.second->lastFrame; });
        if (oldest->second->lastFrame + RecentFrames > _frame) {
            return;
        }
        _residentBytes -= oldest->second->bytes;
        _residents.erase(oldest);
    }
}

Bitmap Painter::Photograph(const DrawList& list, Color background, int width, int height) {
    // The software renderer neither filters triangles nor places them between pixels. Drawing at twice the size and
    // averaging makes up for both.
    constexpr int Oversampling = 2;
    const Sdl::Owned<SDL_Surface> large(
        SDL_CreateRGBSurfaceWithFormat(0, width * Oversampling, height * Oversampling, 32, SDL_PIXELFORMAT_XRGB8888));
    const Sdl::Owned<SDL_Surface> small(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XRGB8888));
    const Sdl::Owned<SDL_Renderer> renderer(SDL_CreateSoftwareRenderer(large.get()));
    if (!renderer || !small) {
        Sdl::Fail("Cannot draw in memory");
    }
    SDL_RenderSetScale(renderer.get(), Oversampling, Oversampling);
    Painter painter(*renderer);
    painter._isPhotograph = true;
    painter.Submit(list, background);
    SDL_RenderFlush(renderer.get());

    SDL_SoftStretchLinear(large.get(), nullptr, small.get(), nullptr);
    Bitmap picture(width, height);
    SDL_BlitSurface(small.get(), nullptr, Sdl::SurfaceOver(picture).get(), nullptr);
    return picture;
}

} // namespace Mevo
