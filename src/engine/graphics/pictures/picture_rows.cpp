#include "engine/graphics/pictures/picture_rows.h"

#include "engine/graphics/pictures/sdl.h"

#include <SDL_image.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace Mevo {

void PictureRows::Free::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

PictureRows::PictureRows(const std::string& path) : _surface(IMG_Load(path.c_str())) {
    if (_surface && _surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        _surface.reset(SDL_ConvertSurfaceFormat(_surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    if (!_surface) {
        Sdl::Fail("Cannot read the picture " + path);
    }
    _width = _surface->w;
    _height = _surface->h;
}

PictureRows::~PictureRows() = default;
PictureRows::PictureRows(PictureRows&&) noexcept = default;
PictureRows& PictureRows::operator=(PictureRows&&) noexcept = default;

const Pixel* PictureRows::Row(int y) const {
    return reinterpret_cast<const Pixel*>(static_cast<const std::byte*>(_surface->pixels) +
                                          static_cast<std::ptrdiff_t>(y) * _surface->pitch);
}

void PictureRows::LetGoAbove(int y) {
    // Only the system's pages that lie wholly within rows let go: the rest of the block, and what the allocator keeps
    // beside it, stay as they are. What is let go reads as zeros, but is read no more.
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    auto* const first = static_cast<std::byte*>(_surface->pixels);
    const auto start = reinterpret_cast<std::uintptr_t>(first);
    if (_letGoTo == 0) {
        _letGoTo = (start + page - 1) / page * page;
    }
    const std::uintptr_t to = reinterpret_cast<std::uintptr_t>(Row(std::clamp(y, 0, _height))) / page * page;
    if (to > _letGoTo) {
        // Reached from the rows' own pointer, so that the address keeps where it came from.
        madvise(first + (_letGoTo - start), to - _letGoTo, MADV_DONTNEED);
        _letGoTo = to;
    }
}

} // namespace Mevo
