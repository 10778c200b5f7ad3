// A pan has the display move what it already shows of the window, so that only what it cannot move is sent. Only an X
// display does so, and only while it holds every pixel of the window: not while another window lies over any of it
// with nothing to composite the windows, nor while some of it is off the screen.
#pragma once

#include "engine/math/geometry.h"

#include <memory>

struct SDL_Window;

namespace Mevo {

class DisplayScroll {
public:
    /// Does nothing for a window of any other display than X's.
    explicit DisplayScroll(SDL_Window& window);
    ~DisplayScroll();
    DisplayScroll(const DisplayScroll&) = delete;
    DisplayScroll& operator=(const DisplayScroll&) = delete;

    /// Whether the display holds every pixel of the window as it was last sent, to move: it has said the window shows
    /// whole, and has not hidden it since.
    bool HoldsWhole() const;
    /// Has the display move the window's pixels, within its top left `size`, `by` pixels right and down; what it
    /// uncovers keeps what was there. It does so before anything sent to the window after, in the order asked.
    void Scroll(Vec2i by, Vec2i size);

private:
    struct Display;
    std::unique_ptr<Display> _display;
};

} // namespace Mevo
