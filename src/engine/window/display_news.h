// Whether the graphics library need read the display's events this frame. Asking it costs reads of the connection
// to the display even when nothing came, and in a frame drawn on an X display the one thing that came is most often
// the display's word that it has read the last frame, which the library has no use for.
#pragma once

#include <cstdint>

struct SDL_Window;

namespace Mevo {

class DisplayNews {
public:
    /// For a window of an X display; on any other the library is asked every frame.
    explicit DisplayNews(SDL_Window& window);
    ~DisplayNews();
    DisplayNews(const DisplayNews&) = delete;
    DisplayNews& operator=(const DisplayNews&) = delete;

    /// Reads what the display has sent, once, and passes over its words that it has read a frame. True when anything
    /// else came, when a signal that the library turns into a request to quit arrived, or while the library may still
    /// hold back what came a while ago (a change of focus, an input method's text), and now and then whatever came:
    /// then the library must read. `now` in milliseconds.
    bool Came(std::uint64_t now);

private:
    /// Null where the library is always to be asked.
    void* _display = nullptr;
    /// The type of the display's events that tell it has read a frame.
    int _frameRead = -1;
    std::uint64_t _lastNews = 0;
    std::uint64_t _lastAsked = 0;
};

} // namespace Mevo
