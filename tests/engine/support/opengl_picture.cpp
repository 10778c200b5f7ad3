#include "engine/support/opengl_picture.h"

#include "engine/graphics/backends/painter.h"
#include "engine/graphics/pictures/sdl.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace Mevo {
namespace {

Bitmap Read(SDL_Renderer& renderer, int width, int height) {
    Bitmap picture(width, height);
    SDL_RenderReadPixels(&renderer, nullptr, SDL_PIXELFORMAT_RGBA32, picture.Data(), picture.Pitch());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.At(x, y).a = 255;
    return picture;
}

} // namespace

struct OpenGlPictures::Offscreen {
    Offscreen() {
        // Mesa's rasteriser then draws on the calling thread, no slower for these pictures, and keeps no shaders on
        // disk: it starts no threads, which would live as long as the window and which the leak check at the end of
        // the process would have to stop and search.
        setenv("LP_NUM_THREADS", "0", 1);
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        // The window stays to the end of the process, and so do the driver's libraries, which would otherwise be
        // unloaded with what they never free.
        static SDL_Window* const window =
            SDL_VideoInit("offscreen") == 0
                ? SDL_CreateWindow("OpenGL", 0, 0, 64, 64, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL)
                : nullptr;
        if (window) renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED));
        SDL_RendererInfo info{};
        if (renderer && (SDL_GetRendererInfo(renderer.get(), &info) != 0 || std::string_view(info.name) != "opengl"))
            renderer.reset();
    }

    /// With its context, which ends every thread that drew for it.
    Sdl::Owned<SDL_Renderer> renderer;
};

OpenGlPictures::OpenGlPictures() : _offscreen(std::make_unique<Offscreen>()) {}

OpenGlPictures::~OpenGlPictures() = default;

bool OpenGlPictures::Exists() const {
    return _offscreen->renderer != nullptr;
}

std::optional<Bitmap> OpenGlPictures::Of(const DrawList& list, Color background, int width, int height) {
    if (!Exists()) return std::nullopt;
    SDL_Renderer& renderer = *_offscreen->renderer;
    const Sdl::Owned<SDL_Texture> target(
        SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!target) Sdl::Fail("Cannot draw into a texture");
    SDL_SetRenderTarget(&renderer, target.get());
    // Pages come a frame or a few late, each taken in at the start of a frame, so the list is drawn until every page
    // that it names was drawn as itself, or failed.
    Painter painter(renderer);
    const auto allCame = [&] {
        return !painter.IsReading() && std::ranges::all_of(list.Batches(), [&](const DrawList::Batch& batch) {
            if (batch.paint.texture == nullptr) return true;
            const int state = painter.PageStateOf(batch.paint);
            return state == 1 || state == 3;
        });
    };
    for (int frame = 0;; ++frame) {
        if (frame == 10'000) throw std::runtime_error("The pages of the picture never came.");
        painter.Submit(list, background);
        if (allCame()) break;
        std::this_thread::yield(); // the readers' turn
    }
    Bitmap picture = Read(renderer, width, height);
    SDL_SetRenderTarget(&renderer, nullptr);
    return picture;
}

bool OpenGlIsRequired() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string_view(ci) == "true";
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
