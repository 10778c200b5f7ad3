/*
 * Finds X functions by name at run time, gets the X display and window behind an SDL window, and
 * adds to the events that window reports.
 */
#include "engine/graphics/backends/x_library.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

namespace Mevo {

void* XLibraryFunction(const char* name) {
    // Loaded on the first call only, so a failed load is kept too and later calls return null.
    static void* const library = SDL_LoadObject("libX11.so.6");
    return library != nullptr ? SDL_LoadFunction(library, name) : nullptr;
}

void* XExtensionLibraryFunction(const char* name) {
    static void* const library = SDL_LoadObject("libXext.so.6");
    return library != nullptr ? SDL_LoadFunction(library, name) : nullptr;
}

std::optional<XWindow> XWindowOf(SDL_Window& window) {
    SDL_SysWMinfo info{};
    // SDL checks this version before filling `info`, and the call fails if it is left unset.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(&window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return std::nullopt;
    }
    return XWindow{info.info.x11.display, info.info.x11.window};
}

bool XListenFor(const XWindow& window, long mask) {
    const auto getWindowAttributes = XFunction<decltype(&XGetWindowAttributes)>("XGetWindowAttributes");
    const auto selectInput = XFunction<decltype(&XSelectInput)>("XSelectInput");
    auto* const display = static_cast<Display*>(window.display);
    XWindowAttributes attributes{};
    if (getWindowAttributes == nullptr || selectInput == nullptr ||
        getWindowAttributes(display, window.window, &attributes) == 0) {
        return false;
    }
    // XSelectInput replaces this client's whole mask, so `mask` alone would stop the events SDL
    // already selected.
    selectInput(display, window.window, attributes.your_event_mask | mask);
    // SDL leaves these events off by default.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    return true;
}

} // namespace Mevo
