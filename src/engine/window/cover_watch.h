// Whether a window lies wholly under others. The X server tells it where nothing composites the windows; elsewhere a
// window never reads as covered.
#pragma once

#include <optional>

struct SDL_Window;
union SDL_Event;

namespace Mevo {

class CoverWatch {
public:
    /// Asks the display to tell when the window becomes covered or shows again.
    explicit CoverWatch(SDL_Window& window);

    /// True when the event says that the window is now wholly covered, false when some of it shows; nothing for other
    /// events.
    std::optional<bool> Read(const SDL_Event& event) const;

private:
    unsigned long _window = 0;
};

} // namespace Mevo
