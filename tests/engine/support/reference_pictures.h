// Whole frames drawn in memory to hold other drawings against, by one compositor for each window size that keeps what
// it has read: the same pixels as Compositor::Photograph, without reading, converting and sketching every page again.
#pragma once

#include "engine/graphics/backends/compositor.h"
#include "engine/graphics/list/draw_list.h"
#include "engine/graphics/pictures/bitmap.h"
#include "engine/math/color.h"

#include <map>
#include <memory>
#include <utility>

namespace Mevo {

/// A page is known by its texture, and no two textures of a process share a name, so one may serve a relaunch too.
class ReferencePictures {
public:
    /// The list drawn whole, with every page that it needs.
    Bitmap Of(const DrawList& list, Color background, Vec2i size);

private:
    std::map<std::pair<int, int>, std::unique_ptr<Compositor>> _bySize;
};

} // namespace Mevo
