// The save files of an engine's data folder, taken whole and put back whole, for damaging them between starts.
#pragma once

#include "engine/files/file_system.h"
#include "engine/support/engine_test.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace Mevo {

/// By path, their bytes.
using SaveFiles = std::map<std::filesystem::path, std::string>;

inline SaveFiles TakeSaveFiles(const TestEngine& engine) {
    SaveFiles files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(engine.setup.dataFolder / "Storage"))
        if (entry.is_regular_file()) files[entry.path()] = engine.engine->Files().Read(entry.path());
    return files;
}

/// Ends the running engine as a kill would, and leaves exactly these save files for the next start.
inline void RelaunchWithSaveFiles(TestEngine& engine, const SaveFiles& files) {
    engine.Relaunch();
    std::filesystem::remove_all(engine.setup.dataFolder / "Storage");
    for (const auto& [path, bytes] : files) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
}

} // namespace Mevo
