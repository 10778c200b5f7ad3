/*
 * Gives textures their ids and keeps a log of what is written to those in memory. Each new texture
 * and each write also raises one process-wide counter, which tells a reader whether it need look
 * at the logs again.
 */
#include "engine/graphics/pictures/texture.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace Mevo {
namespace {

std::atomic<std::uint64_t> changes;

std::uint64_t NextId() {
    static std::atomic<std::uint64_t> last;
    // Relaxed order suffices for counting, but it publishes no pixels or writes to other threads.
    changes.fetch_add(1, std::memory_order_relaxed);
    return ++last;
}

} // namespace

Texture::Texture(std::string path, std::string halfPath)
    : _id(NextId()), _path(std::move(path)), _halfPath(std::move(halfPath)) {}

Texture::Texture(Bitmap pixels) : _id(NextId()), _pixels(std::move(pixels)) {}

void Texture::Write(int x, int y, const Bitmap& patch) {
    // Checked before anything is copied, so a refused patch leaves pixels, log and counter as they
    // were.
    if (x < 0 || y < 0 || x + patch.Width() > _pixels.Width() || y + patch.Height() > _pixels.Height()) {
        throw std::out_of_range("The patch does not lie within the texture.");
    }
    for (int row = 0; row < patch.Height(); ++row) {
        std::copy_n(&patch.At(0, row), patch.Width(), &_pixels.At(x, y + row));
    }
    _writes.push_back({x, y, patch.Width(), patch.Height()});
    changes.fetch_add(1, std::memory_order_relaxed);
}

std::uint64_t Texture::Changes() {
    return changes.load(std::memory_order_relaxed);
}

} // namespace Mevo
