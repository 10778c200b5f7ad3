/*
 * Loads a page's picture, with an Sdl::ThreadCleanup that outlives the loading even when it
 * throws.
 */
#include "engine/graphics/page_cache.h"

#include "engine/graphics/sdl.h"

namespace Mevo {

Bitmap ReadPageFile(const std::string& path) {
    const Sdl::ThreadCleanup cleanup;
    return Bitmap::Load(path);
}

} // namespace Mevo
