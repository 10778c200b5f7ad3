#include "engine/graphics/backends/display_scroll.h"

#include "engine/graphics/backends/x_library.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace Mevo {

struct DisplayScroll::Display {
    ::Display* connection = nullptr;
    ::Window window = 0;
    GC context = nullptr;
    decltype(&XCopyArea) copyArea = nullptr;
    decltype(&XFlush) flush = nullptr;
    decltype(&XFreeGC) freeContext = nullptr;
    /// As the display last told it; none until it has.
    std::atomic<int> visibility = -1;

    /// Reads what the display tells of the window, on whichever thread hands an event on.
    static int Watch(void* data, SDL_Event* event) {
        auto& display = *static_cast<Display*>(data);
        if (event->type != SDL_SYSWMEVENT || event->syswm.msg == nullptr ||
            event->syswm.msg->subsystem != SDL_SYSWM_X11) {
            return 0;
        }
        const XEvent& x = event->syswm.msg->msg.x11.event;
        if (x.type == VisibilityNotify && x.xvisibility.window == display.window) {
            display.visibility = x.xvisibility.state;
        } else if (x.type == UnmapNotify && x.xunmap.window == display.window) {
            // Mapped again, it is told anew.
            display.visibility = -1;
        }
        return 0;
    }
};

DisplayScroll::DisplayScroll(SDL_Window& window) {
    const std::optional<XWindow> x = XWindowOf(window);
    const auto createContext = XFunction<decltype(&XCreateGC)>("XCreateGC");
    if (!x || createContext == nullptr) {
        return;
    }
    auto display = std::make_unique<Display>();
    display->connection = static_cast<::Display*>(x->display);
    display->window = x->window;
    display->copyArea = XFunction<decltype(&XCopyArea)>("XCopyArea");
    display->flush = XFunction<decltype(&XFlush)>("XFlush");
    display->freeContext = XFunction<decltype(&XFreeGC)>("XFreeGC");
    if (display->copyArea == nullptr || display->flush == nullptr || display->freeContext == nullptr) {
        return;
    }
    // Where the source of a move is hidden, the display would ask for it to be drawn again; the move is not asked for
    // then, and an exposure draws the window whole.
    XGCValues values{};
    values.graphics_exposures = False;
    display->context = createContext(display->connection, display->window, GCGraphicsExposures, &values);
    if (display->context == nullptr) {
        return;
    }
    // The library sends on the same connection, after what is asked here. The display tells when the window's
    // visibility changes, on mapping it too.
    if (!XListenFor(*x, VisibilityChangeMask)) {
        display->freeContext(display->connection, display->context);
        return;
    }
    SDL_AddEventWatch(&Display::Watch, display.get());
    _display = std::move(display);
}

DisplayScroll::~DisplayScroll() {
    if (_display != nullptr) {
        SDL_DelEventWatch(&Display::Watch, _display.get());
        _display->freeContext(_display->connection, _display->context);
    }
}

bool DisplayScroll::HoldsWhole() const {
    return _display != nullptr && _display->visibility == VisibilityUnobscured;
}

void DisplayScroll::Scroll(Vec2i by, Vec2i size) {
    const int width = size.x - std::abs(by.x);
    const int height = size.y - std::abs(by.y);
    if (_display == nullptr || width <= 0 || height <= 0) {
        return;
    }
    _display->copyArea(_display->connection, _display->window, _display->window, _display->context, std::max(-by.x, 0),
                       std::max(-by.y, 0), static_cast<unsigned>(width), static_cast<unsigned>(height),
                       std::max(by.x, 0), std::max(by.y, 0));
    // Under way while the frame's areas are put together.
    _display->flush(_display->connection);
}

} // namespace Mevo
