/*
 * Puts a window's pixels in a System V memory segment that the X server reads directly, so that a
 * frame goes out as one small request instead of a copy through the socket. The constructor looks
 * up the X functions, checks the window's pixel format and makes a first image as a trial; where
 * any of this fails, `_display` stays null and the other methods do nothing or give empty results.
 * A frame then calls `Pixels`, writes into what it returns, and calls `Send`. `Send` notes the
 * number of its request, and `AwaitRead`, which `Pixels` calls before handing the same memory out
 * again, compares that with what the server has processed.
 */
#include "engine/graphics/backends/display_frame.h"

#include "engine/graphics/backends/x_library.h"
#include "engine/log/log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

namespace Mevo {
namespace {

/// Whether the display refused a request, while `TrapErrors` listens.
std::atomic<bool> refused = false;

// Xlib's default handler ends the process on an error, so this one stands in while an attach is
// tried. Xlib ignores the value returned.
int NoteRefusal(::Display* /*display*/, XErrorEvent* /*error*/) {
    refused = true;
    return 0;
}

} // namespace

// The connection and window belong to SDL and are never closed here; only `context` is ours to
// free. The struct has no destructor, so whoever drops it must free the context first.
struct DisplayFrame::Display {
    ::Display* connection = nullptr;
    ::Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    GC context = nullptr;
    /// The type of the display's events that tell it has read what was sent.
    int completion = -1;

    decltype(&XSync) sync = XFunction<decltype(&XSync)>("XSync");
    decltype(&XFlush) flush = XFunction<decltype(&XFlush)>("XFlush");
    decltype(&XFreeGC) freeContext = XFunction<decltype(&XFreeGC)>("XFreeGC");
    decltype(&XSetClipRectangles) clip = XFunction<decltype(&XSetClipRectangles)>("XSetClipRectangles");
    decltype(&XNextRequest) nextRequest = XFunction<decltype(&XNextRequest)>("XNextRequest");
    decltype(&XLastKnownRequestProcessed) processed =
        XFunction<decltype(&XLastKnownRequestProcessed)>("XLastKnownRequestProcessed");
    decltype(&XSetErrorHandler) setErrorHandler = XFunction<decltype(&XSetErrorHandler)>("XSetErrorHandler");
    decltype(&XShmCreateImage) createImage = XExtensionFunction<decltype(&XShmCreateImage)>("XShmCreateImage");
    decltype(&XShmAttach) attach = XExtensionFunction<decltype(&XShmAttach)>("XShmAttach");
    decltype(&XShmDetach) detach = XExtensionFunction<decltype(&XShmDetach)>("XShmDetach");
    decltype(&XShmPutImage) put = XExtensionFunction<decltype(&XShmPutImage)>("XShmPutImage");

    // The function pointers are called without further checks elsewhere, so this must hold before
    // a `Display` is kept.
    bool Complete() const {
        return sync != nullptr && flush != nullptr && freeContext != nullptr && clip != nullptr &&
               nextRequest != nullptr && processed != nullptr && setErrorHandler != nullptr && createImage != nullptr &&
               attach != nullptr && detach != nullptr && put != nullptr;
    }
};

// The shared memory extension keeps the address of `segment` in the image it creates. The struct
// therefore lives on the heap, where moving its owning pointer leaves that address as it was.
struct DisplayFrame::Image {
    XImage* image = nullptr;
    XShmSegmentInfo segment{};
    Vec2i size{};
    /// The number of the request that last sent the pixels, which the display reads while it handles it.
    unsigned long sent = 0;
    bool pending = false;
};

DisplayFrame::DisplayFrame(SDL_Window& window) {
    const std::optional<XWindow> x = XWindowOf(window);
    if (!x) {
        return;
    }
    // Held locally until everything is in place, so that an early return leaves `Works()` false.
    auto display = std::make_unique<Display>();
    display->connection = static_cast<::Display*>(x->display);
    display->window = x->window;
    const auto query = XExtensionFunction<decltype(&XShmQueryExtension)>("XShmQueryExtension");
    const auto getAttributes = XFunction<decltype(&XGetWindowAttributes)>("XGetWindowAttributes");
    const auto createContext = XFunction<decltype(&XCreateGC)>("XCreateGC");
    XWindowAttributes attributes{};
    if (!display->Complete() || query == nullptr || getAttributes == nullptr || createContext == nullptr ||
        !query(display->connection) || getAttributes(display->connection, display->window, &attributes) == 0) {
        return;
    }
    // The blitter's words as they are, with nothing to convert.
    const Visual* visual = attributes.visual;
    if (visual == nullptr || visual->red_mask != 0xFF0000 || visual->green_mask != 0xFF00 ||
        visual->blue_mask != 0xFF) {
        return;
    }
    const auto eventBase = XExtensionFunction<decltype(&XShmGetEventBase)>("XShmGetEventBase");
    if (eventBase == nullptr) {
        return;
    }
    // The server assigns extension event numbers at run time: with a base of 65 and
    // `ShmCompletion` being 0, the type is 65.
    display->completion = eventBase(display->connection) + ShmCompletion;
    display->visual = attributes.visual;
    display->depth = attributes.depth;
    XGCValues values{};
    values.graphics_exposures = False;
    display->context = createContext(display->connection, display->window, GCGraphicsExposures, &values);
    if (display->context == nullptr) {
        return;
    }
    _display = std::move(display);
    // A display elsewhere refuses to share memory only once asked to: so it is asked now, at the window's size.
    int width = 0;
    int height = 0;
    SDL_GetWindowSizeInPixels(&window, &width, &height);
    bool made = false;
    // At least one pixel a side, since `Pixels` refuses an empty size and that would be taken for
    // a display that cannot share. The image is kept when it succeeds, so a later call for the
    // same size reuses it.
    if (Pixels({std::max(width, 1), std::max(height, 1)}, made) == nullptr) {
        _display->freeContext(_display->connection, _display->context);
        _display = nullptr;
    }
}

DisplayFrame::~DisplayFrame() {
    if (_display != nullptr) {
        Drop();
        _display->freeContext(_display->connection, _display->context);
    }
}

// `made` is only ever set to true, also when making the image then fails, so the caller clears it
// beforehand.
std::uint32_t* DisplayFrame::Pixels(Vec2i size, bool& made) {
    if (_display == nullptr || size.x <= 0 || size.y <= 0) {
        return nullptr;
    }
    Display& display = *_display;
    if (_image != nullptr && _image->size == size) {
        AwaitRead();
        return reinterpret_cast<std::uint32_t*>(_image->image->data);
    }
    // The old image goes first. If a later step fails, none is left and `Stride()` and `Size()`
    // give zero.
    Drop();
    made = true;
    auto image = std::make_unique<Image>();
    image->size = size;
    image->image =
        display.createImage(display.connection, display.visual, static_cast<unsigned>(display.depth), ZPixmap, nullptr,
                            &image->segment, static_cast<unsigned>(size.x), static_cast<unsigned>(size.y));
    if (image->image == nullptr) {
        return nullptr;
    }
    // Neither pointer leads to memory that the image owns, so both are cleared before it is
    // destroyed. `XDestroyImage` is a macro that calls through the image itself, which is why it
    // is not among the functions looked up.
    const auto destroy = [&image] {
        image->image->data = nullptr;
        image->image->obdata = nullptr;
        XDestroyImage(image->image);
    };
    // Callers write whole 32-bit words and step by `Stride()`, so a row must be a whole number of
    // them: 404 bytes make a stride of 101.
    if (image->image->bits_per_pixel != 32 || image->image->byte_order != LSBFirst ||
        image->image->bytes_per_line % 4 != 0) {
        destroy();
        return nullptr;
    }
    const auto bytes = static_cast<std::size_t>(image->image->bytes_per_line) * static_cast<std::size_t>(size.y);
    image->segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (image->segment.shmid < 0) {
        Log::Error("Cannot share {} bytes of the window's pixels with the display", bytes);
        destroy();
        return nullptr;
    }
    void* const address = shmat(image->segment.shmid, nullptr, 0);
    // Where it cannot be placed, it comes as all ones.
    const bool placed = reinterpret_cast<std::intptr_t>(address) != -1;
    image->segment.shmaddr = placed ? static_cast<char*>(address) : nullptr;
    image->segment.readOnly = False;
    bool attached = false;
    if (placed) {
        refused = false;
        const auto before = display.setErrorHandler(&NoteRefusal);
        attached = display.attach(display.connection, &image->segment) != 0;
        // The attach call only queues a request, and a refusal arrives later as an error. The
        // round trip brings it in while `NoteRefusal` is still installed, and also makes sure that
        // the server has attached before the segment is marked for removal.
        display.sync(display.connection, False);
        display.setErrorHandler(before);
        attached = attached && !refused;
    }
    // Gone once both sides have let go of it.
    shmctl(image->segment.shmid, IPC_RMID, nullptr);
    if (!attached) {
        if (placed) {
            shmdt(address);
        }
        destroy();
        return nullptr;
    }
    image->image->data = image->segment.shmaddr;
    _image = std::move(image);
    return reinterpret_cast<std::uint32_t*>(_image->image->data);
}

int DisplayFrame::Stride() const {
    return _image != nullptr ? _image->image->bytes_per_line / 4 : 0;
}

Vec2i DisplayFrame::Size() const {
    return _image != nullptr ? _image->size : Vec2i{};
}

// Areas are clipped to the image and empty ones skipped. Areas of 10 by 10 at (0, 0) and 20 by 20
// at (100, 50) give bounds of 120 by 70, of which the clip lets only the two through.
void DisplayFrame::Send(std::span<const PixelRect> areas) {
    if (_image == nullptr || areas.empty()) {
        return;
    }
    Display& display = *_display;
    const PixelRect image{0, 0, _image->size.x, _image->size.y};
    std::vector<XRectangle> rectangles;
    rectangles.reserve(areas.size());
    PixelRect around;
    for (const PixelRect& area : areas) {
        const PixelRect within = area.Intersection(image);
        if (within.IsEmpty()) {
            continue;
        }
        around = rectangles.empty() ? within : around.Union(within);
        rectangles.push_back({static_cast<short>(within.x), static_cast<short>(within.y),
                              static_cast<unsigned short>(within.width), static_cast<unsigned short>(within.height)});
    }
    if (rectangles.empty()) {
        return;
    }
    // One request for every area: what lies around them within their bounds is left as the display shows it.
    display.clip(display.connection, display.context, 0, 0, rectangles.data(), static_cast<int>(rectangles.size()),
                 Unsorted);
    // The last argument asks for the completion event that `Owns` recognises.
    display.put(display.connection, display.window, display.context, _image->image, around.x, around.y, around.x,
                around.y, static_cast<unsigned>(around.width), static_cast<unsigned>(around.height), True);
    // The next request's number less one is that of the put just made, so no other request may
    // come between: if the next is 501, the put was 500. The flush after it sends the request off
    // rather than leaving it in the library's buffer.
    _image->sent = display.nextRequest(display.connection) - 1;
    _image->pending = true;
    display.flush(display.connection);
}

// The processed number moves on only as the library reads from the connection, so it may lag
// behind the server. That can cost a needless round trip but never ends the wait too early.
void DisplayFrame::AwaitRead() {
    // The display reads the pixels while it handles the request that sent them, which it has done once it has told of
    // anything after it. Each send asks it to tell when it has, which the library has mostly heard by the next frame.
    if (_image != nullptr && _image->pending && _display->processed(_display->connection) < _image->sent) {
        _display->sync(_display->connection, False);
    }
    if (_image != nullptr) {
        _image->pending = false;
    }
}

// The subsystem is checked before the X11 member of the union is read. Only the event's type is
// compared, not its window.
bool DisplayFrame::Owns(const SDL_Event& event) const {
    return _display != nullptr && event.type == SDL_SYSWMEVENT && event.syswm.msg != nullptr &&
           event.syswm.msg->subsystem == SDL_SYSWM_X11 && event.syswm.msg->msg.x11.event.type == _display->completion;
}

// Needs `_display` still set, so the destructor and the constructor's failure path let go of the
// image before the display.
void DisplayFrame::Drop() {
    if (_image == nullptr) {
        return;
    }
    Display& display = *_display;
    display.detach(display.connection, &_image->segment);
    // Detached only once the display has done all that it was asked before.
    display.sync(display.connection, False);
    shmdt(_image->segment.shmaddr);
    _image->image->data = nullptr;
    _image->image->obdata = nullptr;
    XDestroyImage(_image->image);
    _image = nullptr;
}

} // namespace Mevo
