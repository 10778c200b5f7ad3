#include "engine/graphics/painter.h"

#include "engine/graphics/sdl.h"
#include "engine/graphics/texture.h"
#include "engine/log/log.h"

#include <algorithm>

namespace Mevo {
namespace {

/// Beyond this, textures that have not been drawn lately make way.
constexpr std::size_t TextureBudget = std::size_t{64} << 20;
constexpr std::uint64_t RecentFrames = 30;
/// Every renderer takes this channel order as it is, and software OpenGL has its fast paths for it.
constexpr auto TextureFormat = SDL_PIXELFORMAT_ARGB8888;

void CopyPixels(const Bitmap& pixels, const SDL_Rect& area, SDL_Texture* texture) {
    const int pitch = area.w * static_cast<int>(sizeof(Pixel));
    const auto converted = std::make_unique_for_overwrite<std::byte[]>(static_cast<std::size_t>(pitch * area.h));
    SDL_ConvertPixels(area.w, area.h, SDL_PIXELFORMAT_RGBA32, &pixels.At(area.x, area.y), pixels.Pitch(), TextureFormat,
                      converted.get(), pitch);
    SDL_UpdateTexture(texture, &area, converted.get(), pitch);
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

void Painter::Submit(const DrawList& list, Color background) {
    ++_frame;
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
            texture = Prepare(batch.paint);
            if (texture == nullptr) {
                continue;
            }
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

SDL_Texture* Painter::Prepare(const Paint& paint) {
    auto& resident = _residents[{paint.texture->Id(), paint.grey, paint.halfSize}];
    const auto& writes = paint.texture->Writes();
    if (!resident) {
        resident = std::make_unique<Resident>();
        Upload(*resident, paint);
    } else if (resident->writesSeen < writes.size() && paint.grey) {
        Upload(*resident, paint);
    } else if (resident->writesSeen < writes.size()) {
        SDL_Rect changed{};
        for (const PixelRect& write : std::span(writes).subspan(resident->writesSeen)) {
            const SDL_Rect area{write.x, write.y, write.width, write.height};
            SDL_UnionRect(&changed, &area, &changed);
        }
        CopyPixels(paint.texture->Pixels(), changed, resident->texture.get());
    }
    resident->writesSeen = writes.size();
    resident->lastFrame = _frame;
    return resident->texture.get();
}

void Painter::Upload(Resident& resident, const Paint& paint) {
    try {
        Bitmap pixels = paint.texture->Load(paint.halfSize);
        if (paint.grey) {
            pixels.MakeGrey();
        }
        resident.texture.reset(
            SDL_CreateTexture(&_renderer, TextureFormat, SDL_TEXTUREACCESS_STATIC, pixels.Width(), pixels.Height()));
        if (!resident.texture) {
            Sdl::Fail("Cannot make a texture");
        }
        CopyPixels(pixels, {0, 0, pixels.Width(), pixels.Height()}, resident.texture.get());
        SDL_SetTextureScaleMode(resident.texture.get(), _smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        _residentBytes -= resident.bytes;
        resident.bytes = static_cast<std::size_t>(pixels.Pitch()) * static_cast<std::size_t>(pixels.Height());
        _residentBytes += resident.bytes;
    } catch (const std::runtime_error& error) {
        Log::Error(error.what());
    }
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
    painter._smooth = false;
    painter.Submit(list, background);
    SDL_RenderFlush(renderer.get());

    SDL_SoftStretchLinear(large.get(), nullptr, small.get(), nullptr);
    Bitmap picture(width, height);
    SDL_BlitSurface(small.get(), nullptr, Sdl::SurfaceOver(picture).get(), nullptr);
    return picture;
}

} // namespace Mevo
