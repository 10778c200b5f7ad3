/*
 * Loads a page's picture while an SDL cleanup guard spans the call.
 */
#include "engine/graphics/backends/page_cache.h"

#include "engine/graphics/pictures/sdl.h"

namespace Mevo {

Bitmap ReadPageFile(const std::string& path) {
    const Sdl::ThreadCleanup cleanup;
    return Bitmap::Load(path);
}

} // namespace Mevo
