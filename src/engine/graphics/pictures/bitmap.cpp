/*
 * Turns picture files and encoded bytes into bitmaps, and writes bitmaps out as PNG. Decode and
 * Load both end in ToBitmap, which brings the library's surface to one pixel format and copies it
 * into rows without gaps. They differ on failure: Decode returns nothing, while Load and SavePng
 * throw with the library's last error.
 */
#include "engine/graphics/pictures/bitmap.h"

#include "engine/graphics/pictures/sdl.h"
#include "engine/threads/worker_pool.h"

#include <SDL_image.h>

#include <cstring>

namespace Mevo {
namespace {

std::optional<Bitmap> ToBitmap(Sdl::Owned<SDL_Surface> surface) {
    if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    if (!surface) {
        return std::nullopt;
    }
    Bitmap bitmap(surface->w, surface->h);
    const auto* row = static_cast<const std::byte*>(surface->pixels);
    // The surface may pad its rows, so the source steps by the surface's pitch, not by the
    // bitmap's.
    for (int y = 0; y < surface->h; ++y, row += surface->pitch) {
        std::memcpy(&bitmap.At(0, y), row, static_cast<std::size_t>(bitmap.Pitch()));
    }
    return bitmap;
}

} // namespace

Bitmap::Bitmap(int width, int height, Pixel fill)
    : _width(width),
      _height(height),
      _pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

std::optional<Bitmap> Bitmap::Decode(std::string_view bytes) {
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (source == nullptr) {
        return std::nullopt;
    }
    // Both tests put the stream back where it stood, so the load below starts at the first byte.
    const bool known = IMG_isPNG(source) != 0 || IMG_isJPG(source) != 0;
    Sdl::Owned<SDL_Surface> surface(known ? IMG_Load_RW(source, 0) : nullptr);
    // The load was told not to close the stream, so it is closed here, whether or not a picture
    // was found.
    SDL_RWclose(source);
    return ToBitmap(std::move(surface));
}

std::future<std::optional<Bitmap>> Bitmap::DecodeElsewhere(std::string bytes) {
    return WorkerPool::Shared().Post([bytes = std::move(bytes)] {
        const Sdl::ThreadCleanup cleanup;
        return Decode(bytes);
    });
}

Bitmap Bitmap::Load(const std::string& path) {
    auto bitmap = ToBitmap(Sdl::Owned<SDL_Surface>(IMG_Load(path.c_str())));
    if (!bitmap) {
        Sdl::Fail("Cannot read the picture " + path);
    }
    return std::move(*bitmap);
}

void Bitmap::SavePng(const std::string& path) const {
    if (IMG_SavePNG(Sdl::SurfaceOver(*this).get(), path.c_str()) != 0) {
        Sdl::Fail("Cannot write the picture " + path);
    }
}

void Bitmap::MakeGrey() {
    // The weights in GreyOf add up to 256, so white stays 255 after the shift by 8.
    for (Pixel& pixel : _pixels) {
        pixel = GreyOf(pixel);
    }
}

} // namespace Mevo
