// The window's pixels in memory that an X display shares with the game: a frame is sent as one request for all of its
// areas, and the game does not wait on the display after it, only before it next writes what the display may still
// be reading.
#pragma once

#include "engine/graphics/pictures/bitmap.h"
#include "engine/math/geometry.h"

#include <cstdint>
#include <memory>
#include <span>

struct SDL_Window;
union SDL_Event;

namespace Mevo {

class DisplayFrame {
public:
    /// Works only for a window of an X display on this machine that shares memory with its clients; otherwise the
    /// window's pixels are the graphics library's own, and it sends them.
    explicit DisplayFrame(SDL_Window& window);
    ~DisplayFrame();
    DisplayFrame(const DisplayFrame&) = delete;
    DisplayFrame& operator=(const DisplayFrame&) = delete;

    bool Works() const { return _display != nullptr; }
    /// Pixels of `size`, a word each, red in bits 16 to 23, green 8 to 15 and blue 0 to 7, `Stride()` words from one
    /// row to the next, once the display has read all that was sent of them. Made anew, holding nothing, when the size
    /// changes (`made` is then set); null where they cannot be had.
    std::uint32_t* Pixels(Vec2i size, bool& made);
    int Stride() const;
    Vec2i Size() const;
    /// Has the display show the pixels within `areas`, which must not overlap.
    void Send(std::span<const PixelRect> areas);
    /// Returns once the display has read all that was sent: the pixels may then be written again.
    void AwaitRead();
    /// Whether the event is the display's word that it has read what was sent.
    bool Owns(const SDL_Event& event) const;

private:
    struct Display;
    struct Image;
    /// Lets go of the pixels, once the display no longer reads them.
    void Drop();

    std::unique_ptr<Display> _display;
    std::unique_ptr<Image> _image;
};

} // namespace Mevo
