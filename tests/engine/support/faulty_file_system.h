// The real disk with faults on demand: a full disk, refused access, one failing operation, or a power cut.
#pragma once

#include "engine/files/file_system.h"

#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

namespace Mevo {

class FaultyFileSystem final : public FileSystem {
public:
    /// From now on every write stores half of its bytes and fails for lack of space.
    void FillDisk() { _diskFull = true; }
    /// From now on nothing may be created, renamed or deleted.
    void DenyWriting() { _readOnly = true; }
    /// Lets `count` more operations pass and fails the next one, only.
    void FailAfter(size_t count, std::errc error = std::errc::io_error);
    /// Lets `count` more operations pass; then whatever was not synced is lost and no operation has any effect.
    void CutPowerAfter(size_t count);
    /// Ends every fault.
    void Repair();

    /// What was attempted so far, such as "Rename tmp_Data1".
    std::vector<std::string> Operations;

    bool FileExists(const Path& file) override;
    std::string Read(const Path& file) override;
    std::vector<Path> ListFiles(const Path& folder) override;
    void CreateFolders(const Path& folder) override;
    std::unique_ptr<OutputFile> OpenForWriting(const Path& file) override;
    void Rename(const Path& from, const Path& to) override;
    void Delete(const Path& file) override;
    void SyncFolder(const Path& folder) override;

private:
    class Output;

    struct Fault {
        size_t operationsLeft;
        std::errc error;
        bool cutsPower;
    };

    void Attempt(const std::string& operation, const Path& path);
    void AttemptChange(const std::string& operation, const Path& path);

    std::shared_ptr<FileSystem> _disk = MakeDiskFileSystem();
    std::optional<Fault> _fault;
    std::set<Path> _unsynced;
    bool _diskFull = false;
    bool _readOnly = false;
};

} // namespace Mevo
