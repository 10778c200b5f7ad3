#include "engine/graphics/page_cache.h"

#include "engine/graphics/sdl.h"

namespace Mevo {

Bitmap ReadPageFile(const std::string& path) {
    // The library keeps an error text for each thread, and frees it by itself only for threads of its own.
    struct ThreadCleanup {
        ~ThreadCleanup() { SDL_TLSCleanup(); }
    } const cleanup;
    return Bitmap::Load(path);
}

} // namespace Mevo
