#include "engine/support/opengl_picture.h"

#include "engine/graphics/painter.h"
#include "engine/graphics/sdl.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace Mevo {
namespace {

/// A window of the driver that needs no display, which still draws with OpenGL where the system has it.
struct Offscreen {
    Offscreen() {
        if (SDL_VideoInit("offscreen") != 0) return;
        window.reset(SDL_CreateWindow("OpenGL", 0, 0, 64, 64, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL));
        if (window) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED));
        SDL_RendererInfo info{};
        if (renderer && (SDL_GetRendererInfo(renderer.get(), &info) != 0 || std::string_view(info.name) != "opengl"))
            renderer.reset();
    }

    Sdl::Owned<SDL_Window> window;
    Sdl::Owned<SDL_Renderer> renderer;
};

Bitmap Read(SDL_Renderer& renderer, int width, int height) {
    Bitmap picture(width, height);
    SDL_RenderReadPixels(&renderer, nullptr, SDL_PIXELFORMAT_RGBA32, picture.Data(), picture.Pitch());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.At(x, y).a = 255;
    return picture;
}

} // namespace

std::optional<Bitmap> OpenGlPicture(const DrawList& list, Color background, int width, int height) {
    // Kept to the end of the process, whose libraries would otherwise be unloaded with what they never free.
    static Offscreen& offscreen = *new Offscreen;
    if (!offscreen.renderer) return std::nullopt;
    SDL_Renderer& renderer = *offscreen.renderer;
    const Sdl::Owned<SDL_Texture> target(
        SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!target) Sdl::Fail("Cannot draw into a texture");
    SDL_SetRenderTarget(&renderer, target.get());
    // Pages come a frame or a few late, so the list is drawn until it comes out the same.
    Painter painter(renderer);
    std::optional<Bitmap> last;
    for (int frame = 0; frame < 300; ++frame) {
        painter.Submit(list, background);
        Bitmap picture = Read(renderer, width, height);
        if (last && frame >= 3 && std::equal(picture.Data(), picture.Data() + width * height, last->Data())) break;
        last = std::move(picture);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    SDL_SetRenderTarget(&renderer, nullptr);
    return last;
}

std::array<double, 256> ChannelDifferences(const Bitmap& one, const Bitmap& other) {
    std::array<double, 256> shares{};
    if (one.Width() != other.Width() || one.Height() != other.Height()) throw std::invalid_argument("Sizes differ.");
    for (int y = 0; y < one.Height(); ++y)
        for (int x = 0; x < one.Width(); ++x) {
            const Pixel a = one.At(x, y);
            const Pixel b = other.At(x, y);
            const int most = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            shares[static_cast<std::size_t>(most)] += 1;
        }
    for (double& share : shares) share /= double(one.Width()) * one.Height();
    return shares;
}

} // namespace Mevo
