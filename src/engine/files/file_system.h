// The files that the game writes, behind an interface narrow enough to fail or stop at every single step.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Mevo {

/// A file open for writing. Dropping it closes it without a word; only Close() reports a late failure.
class OutputFile {
public:
    virtual ~OutputFile() = default;

    virtual void Write(std::string_view bytes) = 0;
    /// Returns once everything written is on the storage device.
    virtual void Sync() = 0;
    virtual void Close() = 0;
};

/// Every operation reports failure by throwing std::system_error with the system's error code.
class FileSystem {
public:
    using Path = std::filesystem::path;

    virtual ~FileSystem() = default;

    virtual bool FileExists(const Path& file) = 0;
    virtual std::string Read(const Path& file) = 0;
    /// The full paths of the files directly in a folder, in no order; none when the folder does not exist.
    virtual std::vector<Path> ListFiles(const Path& folder) = 0;
    /// Creates the folder and its parents where they are missing.
    virtual void CreateFolders(const Path& folder) = 0;
    /// Creates or empties a file.
    virtual std::unique_ptr<OutputFile> OpenForWriting(const Path& file) = 0;
    /// Replaces `to` in one step when it exists.
    virtual void Rename(const Path& from, const Path& to) = 0;
    /// A file that does not exist is no failure.
    virtual void Delete(const Path& file) = 0;
    /// Returns once the renames and deletions in a folder are on the storage device.
    virtual void SyncFolder(const Path& folder) = 0;

    /// Renames a file in its folder to `prefix` and its name, with "_2", "_3" and so on after that when the name is
    /// taken, and returns the new path.
    Path SetAside(const Path& file, std::string_view prefix);

    /// For cleaning up after another failure, which is the one to report.
    void DeleteQuietly(const Path& file) noexcept;

    /// The file's bytes, or nothing when it is missing or unreadable.
    std::optional<std::string> TryRead(const Path& file);

    /// Replaces a file, creating its folder, so that a failure or a power cut at any moment leaves either the old
    /// bytes or the new ones. The bytes go through "tmp_<name>" in the same folder.
    void WriteAtomically(const Path& file, std::string_view bytes);
};

std::shared_ptr<FileSystem> MakeDiskFileSystem();

} // namespace Mevo
