// An X display of its own for a test, where windows show and other windows can cover them, and the way to read back
// what it shows.
#pragma once

#include "engine/graphics/pictures/bitmap.h"
#include "engine/math/geometry.h"

#include <sys/types.h>

struct SDL_Window;

namespace Mevo {

class OwnXDisplay {
public:
    /// Starts the display at `size` and has the library's windows open on it; one that does not share memory with its
    /// clients, as a display elsewhere does not, where `sharesMemory` is false.
    explicit OwnXDisplay(Vec2i size, bool sharesMemory = true);
    ~OwnXDisplay();
    OwnXDisplay(const OwnXDisplay&) = delete;
    OwnXDisplay& operator=(const OwnXDisplay&) = delete;

    /// A round trip to the display on the connection the window shares with every other of the library: it has done
    /// all that was asked of it before, and what that caused is in the library's queue once it reads its events.
    static void Sync(SDL_Window& window);
    /// What the display shows of the window's top left `size`, which must be on the screen; where another window lies
    /// over it, what it would show there is not known.
    static Bitmap Shown(SDL_Window& window, Vec2i size);

private:
    pid_t _server = 0;
};

} // namespace Mevo
