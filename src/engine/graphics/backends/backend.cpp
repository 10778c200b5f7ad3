#include "engine/graphics/backends/backend.h"

#include "engine/graphics/backends/compositor.h"
#include "engine/graphics/backends/drawing.h"
#include "engine/graphics/backends/painter.h"
#include "engine/graphics/pictures/sdl.h"
#include "engine/log/log.h"

#include <filesystem>
#include <string_view>

namespace Mevo {
namespace {

Drawing DrawingAsked(Drawing drawing) {
    const char* asked = SDL_getenv("TARNHOLM_DRAWING");
    if (drawing != Drawing::Automatic || asked == nullptr) {
        return drawing;
    }
    const std::string_view name(asked);
    if (name == "processor") {
        return Drawing::Processor;
    }
    if (name == "graphics-card") {
        return Drawing::GraphicsCard;
    }
    if (!name.empty() && name != "automatic") {
        Log::Error("TARNHOLM_DRAWING is \"processor\", \"graphics-card\" or \"automatic\", not \"{}\"", name);
    }
    return Drawing::Automatic;
}

/// Decided before OpenGL is ever loaded, which would cost its memory for nothing. A graphics card has a render node.
bool MayHaveGraphicsCard() {
    if (const char* software = SDL_getenv("LIBGL_ALWAYS_SOFTWARE");
        software != nullptr && *software != 0 && std::string_view(software) != "0") {
        return false;
    }
    const std::string_view driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "dummy" || driver == "offscreen") {
        return false;
    }
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        if (entry.path().filename().string().starts_with("renderD")) {
            return true;
        }
    }
    return false;
}

/// OpenGL that the processor draws is no better than the engine's own drawing, and far costlier.
bool DrawsOnProcessor(SDL_Renderer& renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(&renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
        return true;
    }
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned RendererName = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString != nullptr ? getString(RendererName) : nullptr;
    if (name == nullptr) {
        return false;
    }
    const std::string_view text(reinterpret_cast<const char*>(name));
    return text.find("llvmpipe") != text.npos || text.find("softpipe") != text.npos ||
           text.find("Software Rasterizer") != text.npos;
}

/// Null when no renderer opens or, with `onlyGraphicsCard`, when it would draw on the processor.
std::unique_ptr<Backend> OpenGraphicsCard(SDL_Window& window, bool onlyGraphicsCard) {
    Sdl::Owned<SDL_Renderer> renderer(
        SDL_CreateRenderer(&window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    // Asked for, the graphics card's way of drawing runs even where the library draws it on the processor.
    if (!renderer && !onlyGraphicsCard) {
        renderer.reset(SDL_CreateRenderer(&window, -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer) {
        return nullptr;
    }
    if (onlyGraphicsCard && DrawsOnProcessor(*renderer)) {
        Log::Info("OpenGL draws on the processor here; the engine draws instead");
        return nullptr;
    }
    return std::make_unique<Painter>(std::shared_ptr<SDL_Renderer>(renderer.release(), &SDL_DestroyRenderer));
}

} // namespace

std::unique_ptr<Backend> OpenBackend(SDL_Window& window, Drawing drawing) {
    drawing = DrawingAsked(drawing);
    std::unique_ptr<Backend> backend;
    if (drawing == Drawing::GraphicsCard || (drawing == Drawing::Automatic && MayHaveGraphicsCard())) {
        backend = OpenGraphicsCard(window, drawing == Drawing::Automatic);
    }
    if (backend) {
        return backend;
    }
    // The window's own pixels, not a texture that the library would draw them with.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (auto compositor = std::make_unique<Compositor>(window); compositor->HasPixels()) {
        return compositor;
    }
    Log::Info("The window has no pixels of its own to draw in ({}); OpenGL draws instead", SDL_GetError());
    if (auto card = OpenGraphicsCard(window, false)) {
        return card;
    }
    Sdl::Fail("cannot draw in the window");
}

} // namespace Mevo
