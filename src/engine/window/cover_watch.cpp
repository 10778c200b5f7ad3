#include "engine/window/cover_watch.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace Mevo {
namespace {

using GetWindowAttributes = Status (*)(Display*, ::Window, XWindowAttributes*);
using SelectInput = int (*)(Display*, ::Window, long);

/// The X library that the display's driver has loaded already; the game does not link it itself.
template <class Function>
Function XFunction(const char* name) {
    static void* const library = SDL_LoadObject("libX11.so.6");
    return library != nullptr ? reinterpret_cast<Function>(SDL_LoadFunction(library, name)) : nullptr;
}

} // namespace

CoverWatch::CoverWatch(SDL_Window& window) {
    SDL_SysWMinfo info{};
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(&window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    const auto getWindowAttributes = XFunction<GetWindowAttributes>("XGetWindowAttributes");
    const auto selectInput = XFunction<SelectInput>("XSelectInput");
    XWindowAttributes attributes{};
    if (getWindowAttributes == nullptr || selectInput == nullptr ||
        getWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) == 0) {
        return;
    }
    // Added to what the library itself listens for.
    selectInput(info.info.x11.display, info.info.x11.window, attributes.your_event_mask | VisibilityChangeMask);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    _window = info.info.x11.window;
}

std::optional<bool> CoverWatch::Read(const SDL_Event& event) const {
    if (_window == 0 || event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr ||
        event.syswm.msg->subsystem != SDL_SYSWM_X11) {
        return std::nullopt;
    }
    const XEvent& x = event.syswm.msg->msg.x11.event;
    if (x.type != VisibilityNotify || x.xvisibility.window != _window) {
        return std::nullopt;
    }
    return x.xvisibility.state == VisibilityFullyObscured;
}

} // namespace Mevo
