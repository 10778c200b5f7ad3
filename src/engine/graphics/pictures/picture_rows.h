// A picture file as it is read, before it is copied anywhere, handed on a band of rows at a time.
#pragma once

#include "engine/graphics/pictures/bitmap.h"

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Surface;

namespace Mevo {

/// Rows of pixels, from the top, as the file gives them. Each band handed on may be let go at once, and its memory
/// goes back to the system, so that what the rows are made into is not held beside all of them.
class PictureRows {
public:
    /// Throws std::runtime_error when the file cannot be read.
    explicit PictureRows(const std::string& path);
    ~PictureRows();
    PictureRows(PictureRows&&) noexcept;
    PictureRows& operator=(PictureRows&&) noexcept;

    int Width() const { return _width; }
    int Height() const { return _height; }
    /// A row that has not been let go.
    const Pixel* Row(int y) const;
    /// The rows above `y` are read no more.
    void LetGoAbove(int y);

private:
    struct Free {
        void operator()(SDL_Surface* surface) const;
    };
    std::unique_ptr<SDL_Surface, Free> _surface;
    int _width = 0;
    int _height = 0;
    /// Where the memory let go so far ends: a boundary of the system's pages.
    std::uintptr_t _letGoTo = 0;
};

} // namespace Mevo
