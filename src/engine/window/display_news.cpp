#include "engine/window/display_news.h"

#include "engine/graphics/backends/x_library.h"

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <array>
#include <atomic>
#include <csignal>

namespace Mevo {
namespace {

/// The library holds a change of focus back for a fifth of a second, and an input method answers a key soon after
/// it: so long after the last news the library is still asked every frame.
constexpr std::uint64_t HeldBackMilliseconds = 500;
/// Whatever else the library might do in its own time is not left longer than this.
constexpr std::uint64_t LongestMilliseconds = 1000;

constexpr std::array<int, 2> QuitSignals{SIGINT, SIGTERM};

/// Set by a signal that the library turns into a request to quit, once it is asked for its events.
std::atomic<bool> signalled = false;
std::array<struct sigaction, QuitSignals.size()> libraryActions{};
std::array<struct sigaction, QuitSignals.size()> ownActions{};
int watchers = 0;

void NoteSignal(int signal) {
    signalled = true;
    for (std::size_t each = 0; each < QuitSignals.size(); ++each) {
        if (QuitSignals[each] == signal) {
            libraryActions[each].sa_handler(signal);
            // The library's handler puts itself back in place.
            sigaction(signal, &ownActions[each], nullptr);
        }
    }
}

/// Where the library listens for a signal, it learns of it through this as well.
void WatchSignals() {
    if (watchers++ > 0) {
        return;
    }
    for (std::size_t each = 0; each < QuitSignals.size(); ++each) {
        sigaction(QuitSignals[each], nullptr, &libraryActions[each]);
        if (libraryActions[each].sa_handler == SIG_DFL || libraryActions[each].sa_handler == SIG_IGN ||
            (libraryActions[each].sa_flags & SA_SIGINFO) != 0) {
            continue;
        }
        ownActions[each] = libraryActions[each];
        ownActions[each].sa_handler = &NoteSignal;
        sigaction(QuitSignals[each], &ownActions[each], nullptr);
    }
}

void StopWatchingSignals() {
    if (--watchers > 0) {
        return;
    }
    for (std::size_t each = 0; each < QuitSignals.size(); ++each) {
        struct sigaction now {};
        sigaction(QuitSignals[each], nullptr, &now);
        if (now.sa_handler == &NoteSignal) {
            sigaction(QuitSignals[each], &libraryActions[each], nullptr);
        }
    }
}

} // namespace

DisplayNews::DisplayNews(SDL_Window& window) {
    WatchSignals();
    const std::optional<XWindow> x = XWindowOf(window);
    const auto queued = XFunction<decltype(&XEventsQueued)>("XEventsQueued");
    const auto peek = XFunction<decltype(&XPeekEvent)>("XPeekEvent");
    const auto next = XFunction<decltype(&XNextEvent)>("XNextEvent");
    if (!x || queued == nullptr || peek == nullptr || next == nullptr) {
        return;
    }
    auto* const display = static_cast<::Display*>(x->display);
    const auto query = XExtensionFunction<decltype(&XShmQueryExtension)>("XShmQueryExtension");
    const auto eventBase = XExtensionFunction<decltype(&XShmGetEventBase)>("XShmGetEventBase");
    if (query != nullptr && eventBase != nullptr && query(display)) {
        _frameRead = eventBase(display) + ShmCompletion;
    }
    _display = display;
}

DisplayNews::~DisplayNews() {
    StopWatchingSignals();
}

bool DisplayNews::Came(std::uint64_t now) {
    const bool signal = signalled.exchange(false);
    if (_display == nullptr) {
        return true;
    }
    static const auto queued = XFunction<decltype(&XEventsQueued)>("XEventsQueued");
    static const auto peek = XFunction<decltype(&XPeekEvent)>("XPeekEvent");
    static const auto next = XFunction<decltype(&XNextEvent)>("XNextEvent");
    auto* const display = static_cast<::Display*>(_display);
    // Whatever is already queued is taken without reading the connection again; where the display's words that it
    // read a frame were all that was queued before, what came after them is read then, once.
    bool read = queued(display, QueuedAlready) == 0;
    int waiting = queued(display, QueuedAfterReading);
    for (XEvent event{}; waiting > 0;) {
        peek(display, &event);
        if (event.type != _frameRead) {
            break;
        }
        next(display, &event);
        if (--waiting == 0 && !read) {
            read = true;
            waiting = queued(display, QueuedAfterReading);
        }
    }
    if (waiting > 0 || signal) {
        _lastNews = now;
    } else if (now - _lastNews >= HeldBackMilliseconds && now - _lastAsked < LongestMilliseconds) {
        return false;
    }
    _lastAsked = now;
    return true;
}

} // namespace Mevo
