// Ownership of the graphics library's objects. For the engine's source files only.
#pragma once

#include "engine/graphics/pictures/bitmap.h"

#include <SDL2/SDL.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace Mevo::Sdl {

struct Deleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_AudioStream* stream) const { SDL_FreeAudioStream(stream); }
    void operator()(SDL_RWops* file) const { SDL_RWclose(file); }
};

template <typename T>
using Owned = std::unique_ptr<T, Deleter>;

/// Frees, when it ends, what the library keeps for this thread, such as its last error: the library frees that by
/// itself only on threads of its own.
struct ThreadCleanup {
    ThreadCleanup() = default;
    ThreadCleanup(const ThreadCleanup&) = delete;
    ThreadCleanup& operator=(const ThreadCleanup&) = delete;
    ~ThreadCleanup() { SDL_TLSCleanup(); }
};

[[noreturn]] inline void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

/// A surface over the bitmap's own pixels.
inline Owned<SDL_Surface> SurfaceOver(const Bitmap& bitmap) {
    return Owned<SDL_Surface>(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(bitmap.Data()), bitmap.Width(),
                                                                 bitmap.Height(), 32, bitmap.Pitch(),
                                                                 SDL_PIXELFORMAT_RGBA32));
}

} // namespace Mevo::Sdl
