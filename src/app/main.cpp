#include "app/configuration.h"
#include "app/options.h"
#include "app/start_game.h"
#include "engine/audio/audio_mixer.h"
#include "engine/engine.h"
#include "engine/files/folder_lock.h"
#include "engine/files/resources.h"
#include "engine/window/window.h"

#include <fmt/core.h>

#include <stdexcept>

namespace Mevo {

namespace {

int Play(const Options& options) {
    const std::filesystem::path content = Resources::FindContentFolder();
    if (content.empty()) throw std::runtime_error("cannot find the game's content folder near the executable");

    Configuration configuration;
    configuration.Overlay(content / "config.json");
    if (!options.configFile.empty()) configuration.Overlay(options.configFile);

    const FolderLock lock(options.dataFolder);
    if (lock.HeldByAnother()) {
        throw std::runtime_error("the game is already running with the city in " + options.dataFolder.string());
    }

    Engine engine({.dataFolder = options.dataFolder, .contentFolder = content});
    Window window(engine, "Tarnholm", options.windowSize, options.drawing);
    window.SetFullRedraw(options.fullRedraw);
    StartGame(configuration);
    const int exitCode = window.Run();
    // A crash leaves a notice to be shown as the game's services end; any other end has nothing left to do but to
    // stop a loop's decoding, which removes the part of its copy that it has written.
    if (exitCode == 0) {
        AudioMixer::Instance().StopEverything();
        engine.EndProcess();
    }
    return exitCode;
}

} // namespace

} // namespace Mevo

int main(int argc, char** argv) {
    try {
        const auto options = Mevo::Options::Parse(argc, argv);
        if (!options.answer) return Mevo::Play(options);
        fmt::print("{}", *options.answer);
        return 0;
    } catch (const std::exception& failure) {
        fmt::print(stderr, "tarnholm: {}\n", failure.what());
        return 1;
    }
}
