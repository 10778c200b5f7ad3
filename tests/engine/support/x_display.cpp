/*
 * Starts an Xvfb server as a child process, learns its display number through a pipe and points
 * the environment at it, so that SDL opens its windows there. An OwnXDisplay must therefore exist
 * before SDL's video starts. Sync and Shown reach the server through the X connection of a given
 * window, which Native digs out of SDL.
 */
#include "x_display.h"

#include "engine/graphics/backends/x_library.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <string>
#include <vector>

namespace Mevo {
namespace {

SDL_SysWMinfo Native(SDL_Window& window) {
    SDL_SysWMinfo info{};
    // SDL compares this version with its own and refuses to fill the struct without it.
    SDL_VERSION(&info.version);
    EXPECT_EQ(SDL_GetWindowWMInfo(&window, &info), SDL_TRUE) << SDL_GetError();
    EXPECT_EQ(info.subsystem, SDL_SYSWM_X11);
    return info;
}

} // namespace

OwnXDisplay::OwnXDisplay(Vec2i size, bool sharesMemory) {
    std::array<int, 2> ready{};
    EXPECT_EQ(pipe(ready.data()), 0);
    const std::string readyFile = std::to_string(ready[1]);
    std::vector<std::string> arguments{"Xvfb",      "-displayfd",
                                       readyFile,   "-screen",
                                       "0",         std::to_string(size.x) + "x" + std::to_string(size.y) + "x24",
                                       "-nolisten", "tcp"};
    if (!sharesMemory) {
        arguments.insert(arguments.end(), {"-extension", "MIT-SHM"});
    }
    // These pointers lead into the strings of `arguments`, which must stay unchanged until the
    // spawn.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    // Without it, a test that needs it fails: it is among what testing needs.
    EXPECT_EQ(posix_spawnp(&_server, "Xvfb", nullptr, nullptr, argv.data(), environ), 0) << "Xvfb";
    // With this end still open here, the loop below would wait forever for a server that ended
    // without answering.
    close(ready[1]);
    std::string display = ":";
    // The server writes its number and a line feed: "5\n" makes ":5".
    for (char digit = 0; read(ready[0], &digit, 1) == 1 && digit != '\n';) display += digit;
    close(ready[0]);
    EXPECT_GT(display.size(), 1u) << "Xvfb gave no display";
    setenv("DISPLAY", display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "none", 1);
    // A job in the background inherits an ignored SIGINT, which a window would respect.
    std::signal(SIGINT, SIG_DFL);
}

OwnXDisplay::~OwnXDisplay() {
    // A process id of 0 would signal the test's own process group.
    if (_server > 0) {
        kill(_server, SIGTERM);
        waitpid(_server, nullptr, 0);
    }
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
}

void OwnXDisplay::Sync(SDL_Window& window) {
    const auto sync = XFunction<decltype(&XSync)>("XSync");
    ASSERT_NE(sync, nullptr);
    // False keeps the events that have arrived in the queue instead of discarding them.
    sync(Native(window).info.x11.display, False);
}

Bitmap OwnXDisplay::Shown(SDL_Window& window, Vec2i size) {
    const SDL_SysWMinfo info = Native(window);
    const auto getImage = XFunction<decltype(&XGetImage)>("XGetImage");
    Bitmap shown(size.x, size.y);
    if (getImage == nullptr) {
        ADD_FAILURE() << "no XGetImage";
        return shown;
    }
    XImage* image = getImage(info.info.x11.display, info.info.x11.window, 0, 0, static_cast<unsigned>(size.x),
                             static_cast<unsigned>(size.y), AllPlanes, ZPixmap);
    if (image == nullptr || image->bits_per_pixel != 32) {
        ADD_FAILURE() << "the display's pixels cannot be read";
        if (image != nullptr) image->f.destroy_image(image);
        return shown;
    }
    for (int y = 0; y < size.y; ++y) {
        // Rows may be padded, so each is found by its stride.
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(image->data + std::ptrdiff_t{y} * image->bytes_per_line);
        for (int x = 0; x < size.x; ++x)
            shown.At(x, y) = {std::uint8_t(row[x] >> 16), std::uint8_t(row[x] >> 8), std::uint8_t(row[x]), 255};
    }
    image->f.destroy_image(image);
    return shown;
}

} // namespace Mevo
