// The X library that the display's driver has loaded already: the game does not link it itself.
#pragma once

#include <optional>

struct SDL_Window;

namespace Mevo {

/// The library's function of that name, or null where there is none.
void* XLibraryFunction(const char* name);

template <class Function>
Function XFunction(const char* name) {
    return reinterpret_cast<Function>(XLibraryFunction(name));
}
/// The same of the library of the display's extensions, as shared memory.
void* XExtensionLibraryFunction(const char* name);

template <class Function>
Function XExtensionFunction(const char* name) {
    return reinterpret_cast<Function>(XExtensionLibraryFunction(name));
}

/// A window on an X display: the connection the graphics library shares among its windows (a `Display*`), and the
/// window's number there.
struct XWindow {
    void* display = nullptr;
    unsigned long window = 0;
};
/// Nothing for a window of any other display.
std::optional<XWindow> XWindowOf(SDL_Window& window);
/// Has the display tell of the window's events in `mask` as well as those that the graphics library asks for, and the
/// library hand them on as system events. False where it cannot.
bool XListenFor(const XWindow& window, long mask);

} // namespace Mevo
