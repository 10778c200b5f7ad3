/*
 * Turns the command line, with help from the environment, into an Options value. CLI11 first fills
 * plain local variables; once the whole line has parsed, they are checked and copied into the
 * result. A request for help or the version leaves the parser as an exception and becomes the
 * answer text, while other failures go on to the caller.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace Mevo {

namespace {

std::filesystem::path DefaultDataFolder() {
    // A relative XDG_DATA_HOME is passed over like an unset one, and HOME is tried next.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
        return std::filesystem::path(data) / "tarnholm";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share/tarnholm";
    throw std::runtime_error("there is no home folder to save in; name one with --data-dir");
}

Vec2i ParseWindowSize(std::string_view text) {
    const auto side = [](std::string_view digits) {
        int pixels = 0;
        // from_chars stops at the first character that is no digit, so the test of end is what
        // turns down 1280px.
        const auto [end, error] = std::from_chars(digits.begin(), digits.end(), pixels);
        if (error != std::errc() || end != digits.end() || pixels < 240 || pixels > 16384)
            throw std::runtime_error("--window takes a size such as 1280x720, each side from 240 to 16384");
        return pixels;
    };
    // The first x divides the text, so 1280x720x2 leaves 720x2 for the second side, which fails.
    // Without an x, npos + 1 would wrap to 0 and 800 would be read as 800 by 800, hence the test
    // before the addition.
    const std::size_t cross = text.find('x');
    return {side(text.substr(0, cross)), side(cross == text.npos ? "" : text.substr(cross + 1))};
}

} // namespace

Options Options::Parse(int argc, const char* const* argv) {
    std::string dataFolder;
    std::string configFile;
    std::string window = "1280x720";
    Drawing drawing = Drawing::Automatic;

    CLI::App app("Tarnholm: grow a town on a northern island.", "tarnholm");
    app.add_option("--data-dir", dataFolder, "Where the city is saved (default: $XDG_DATA_HOME/tarnholm)")
        ->type_name("DIR");
    app.add_option("--config", configFile, "JSON laid over content/config.json")->type_name("FILE");
    app.add_option("--window", window, "The window's size (default: 1280x720)")->type_name("WxH");
    bool fullRedraw = false;
    app.add_flag("--full-redraw", fullRedraw,
                 "Draw every frame whole, even where nothing changed (or TARNHOLM_FULL_REDRAW=1)");
    app.add_option("--drawing", drawing,
                   "What draws the frames: automatic, processor or graphics-card (default: the graphics card if "
                   "there is one; or TARNHOLM_DRAWING)")
        ->type_name("WAY")
        ->transform(CLI::CheckedTransformer(std::map<std::string, Drawing>{{"automatic", Drawing::Automatic},
                                                                           {"processor", Drawing::Processor},
                                                                           {"graphics-card", Drawing::GraphicsCard}},
                                            CLI::ignore_case)
                        .description(""));
    app.set_version_flag("--version", "Tarnholm " TARNHOLM_VERSION);

    Options options;
    try {
        app.parse(argc, argv); // its other errors are runtime errors with a one-line text
        options.windowSize = ParseWindowSize(window);
        // The default is worked out only when no folder was named, so --data-dir also serves where
        // HOME is unset.
        options.dataFolder = dataFolder.empty() ? DefaultDataFolder() : std::filesystem::absolute(dataFolder);
        options.configFile = configFile;
        const char* forced = std::getenv("TARNHOLM_FULL_REDRAW");
        options.fullRedraw = fullRedraw || (forced != nullptr && std::string_view(forced) == "1");
        options.drawing = drawing;
    } catch (const CLI::CallForHelp&) {
        // The parser threw before the assignments above, so the other fields keep their defaults.
        options.answer = app.help();
    } catch (const CLI::CallForVersion& version) {
        options.answer = std::string(version.what()) + '\n';
    }
    return options;
}

} // namespace Mevo
