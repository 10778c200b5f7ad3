/*
 * Looks up the compositor by width and height, making it on first use, then submits the list
 * undamaged and returns the picture.
 */
#include "engine/support/reference_pictures.h"

namespace Mevo {

Bitmap ReferencePictures::Of(const DrawList& list, Color background, Vec2i size) {
    std::unique_ptr<Compositor>& compositor = _bySize[{size.x, size.y}];
    if (!compositor) {
        compositor = std::make_unique<Compositor>(size);
        compositor->WaitForPages();
    }
    compositor->Submit(list, background, FrameDamage{});
    return compositor->Picture();
}

} // namespace Mevo
