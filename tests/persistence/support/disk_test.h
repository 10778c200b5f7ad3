// An engine whose disk can be made to fail.
#pragma once

#include "engine/support/engine_test.h"
#include "engine/support/faulty_file_system.h"

#include <fstream>

namespace Mevo {

class DiskTest : public EngineTest {
protected:
    DiskTest() {
        setup.files = disk;
        Relaunch();
    }

    // These go behind the engine's back; paths are relative to the data folder.

    std::string ReadFile(const std::filesystem::path& file) const {
        return MakeDiskFileSystem()->Read(setup.dataFolder / file);
    }

    void WriteFile(const std::filesystem::path& file, std::string_view bytes) const {
        std::filesystem::create_directories((setup.dataFolder / file).parent_path());
        std::ofstream(setup.dataFolder / file, std::ios::binary) << bytes;
    }

    std::set<std::string> FilesIn(const std::filesystem::path& folder) const {
        std::set<std::string> names;
        for (const auto& file : MakeDiskFileSystem()->ListFiles(setup.dataFolder / folder)) {
            names.insert(file.filename());
        }
        return names;
    }

    /// Runs `save` with a failure, and again with a power cut, at each of its file operations in turn. Every run starts
    /// from an empty data folder and `prepare`; `check` runs after a relaunch.
    void InterruptEveryOperation(const std::function<void()>& prepare, const std::function<void()>& save,
                                 const std::function<void()>& check) {
        for (const bool cutPower : {false, true}) {
            size_t count = 0;
            for (bool interrupted = true; interrupted; ++count) {
                std::filesystem::remove_all(setup.dataFolder);
                Relaunch();
                prepare();

                disk->Operations.clear();
                cutPower ? disk->CutPowerAfter(count) : disk->FailAfter(count);
                save();
                interrupted = disk->Operations.size() > count;
                SCOPED_TRACE((cutPower ? "Power cut at " : "Failure at ") +
                             (interrupted ? disk->Operations[count] : "no operation"));

                disk->Repair();
                log.clear();
                Relaunch();
                check();
                EXPECT_TRUE(log.empty()) << log.front().text;
            }
            EXPECT_GT(count, 1U);
        }
    }

    const std::shared_ptr<FaultyFileSystem> disk = std::make_shared<FaultyFileSystem>();
};

} // namespace Mevo
