// The program's command line.
#pragma once

#include "engine/math/geometry.h"
#include "engine/window/window.h"

#include <filesystem>
#include <optional>
#include <string>

namespace Mevo {

struct Options {
    /// Throws std::runtime_error with one line for the user.
    static Options Parse(int argc, const char* const* argv);

    std::filesystem::path dataFolder;
    /// Laid over the content's own configuration; empty for none.
    std::filesystem::path configFile;
    Vec2i windowSize{1280, 720};
    /// Every frame drawn whole, as if all of it had changed: --full-redraw, or TARNHOLM_FULL_REDRAW=1.
    bool fullRedraw = false;
    Drawing drawing = Drawing::Automatic;
    /// The help or the version, to be printed in place of playing.
    std::optional<std::string> answer;
};

} // namespace Mevo
