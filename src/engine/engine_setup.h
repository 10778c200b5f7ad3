// The outside world that one run of the game is given: its folders, its clock, its random draws, its files and its
// web. Whatever is left empty gets the real thing.
#pragma once

#include <filesystem>
#include <memory>

namespace Mevo {

class Clock;
class FileSystem;
class HttpTransport;
class RandomSource;

struct EngineSetup {
    std::filesystem::path dataFolder = {};
    std::filesystem::path contentFolder = {};
    std::shared_ptr<Clock> clock = {};
    std::shared_ptr<RandomSource> random = {};
    std::shared_ptr<FileSystem> files = {};
    std::shared_ptr<HttpTransport> http = {};
    bool logsToStderr = true;
};

} // namespace Mevo
