// Files kept in memory, failing as the disk does, for runs that write and read many thousands of towns.
#pragma once

#include "engine/files/file_system.h"

#include <map>
#include <set>
#include <string>

namespace Mevo {

class MemoryFileSystem final : public FileSystem {
public:
    /// By path, their bytes.
    using Files = std::map<Path, std::string>;

    /// Every file, by its full path.
    const Files& Contents() const { return _files; }
    /// The files under a folder, at any depth.
    Files Under(const Path& folder) const;
    /// Leaves exactly these files under the folder, with the folders that hold them.
    void Replace(const Path& folder, const Files& files);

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

    /// Throws as the disk does when the folder of `path` is missing or is a file.
    void RequireFolderOf(const Path& path) const;
    bool IsFolder(const Path& path) const {
        return path.empty() || path == path.root_path() || _folders.contains(path);
    }

    Files _files;
    std::set<Path> _folders;
};

} // namespace Mevo
