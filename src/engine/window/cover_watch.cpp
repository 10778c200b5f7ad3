/*
 * Asks X for a window's visibility events and picks them out of those SDL passes on; without an X
 * window, or where listening fails, the window number stays zero and each reading is empty.
 */
#include "engine/window/cover_watch.h"

#include "engine/graphics/backends/x_library.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace Mevo {

CoverWatch::CoverWatch(SDL_Window& window) {
    if (const std::optional<XWindow> x = XWindowOf(window); x && XListenFor(*x, VisibilityChangeMask)) {
        _window = x->window;
    }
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
    // A partly covered window counts as showing.
    return x.xvisibility.state == VisibilityFullyObscured;
}

} // namespace Mevo
