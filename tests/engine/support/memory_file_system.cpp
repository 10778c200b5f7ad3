/*
 * Keeps each file as an entry in a map from path to bytes, and folders as a separate set of paths.
 * Operations check both and throw std::system_error with the code that fits, so callers meet
 * errors of the same type as from a disk. An open Output holds only the path and looks its file up
 * at each write.
 */
#include "engine/support/memory_file_system.h"

#include <algorithm>
#include <system_error>

namespace Mevo {
namespace {

[[noreturn]] void Throw(std::errc error, const char* action, const FileSystem::Path& path) {
    throw std::system_error(std::make_error_code(error), std::string(action) + " '" + path.string() + "'");
}

} // namespace

/// Its bytes reach the file as they are written, as with the disk's page cache.
class MemoryFileSystem::Output final : public OutputFile {
public:
    Output(MemoryFileSystem& files, Path path) : _files(files), _path(std::move(path)) {}

    void Write(std::string_view bytes) override {
        // Found anew each time, as the file may have been deleted or renamed since it was opened;
        // the write then throws.
        const auto file = _files._files.find(_path);
        if (file == _files._files.end()) Throw(std::errc::no_such_file_or_directory, "Cannot write", _path);
        file->second.append(bytes);
    }
    void Sync() override {}
    void Close() override {}

private:
    MemoryFileSystem& _files;
    Path _path;
};

namespace {

bool IsUnder(const FileSystem::Path& path, const FileSystem::Path& folder) {
    // Compares whole path components, not characters: "a/b" holds "a/b/c" but not "a/bc". A path
    // also counts as under itself.
    const auto [ends, _] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return ends == folder.end();
}

} // namespace

MemoryFileSystem::Files MemoryFileSystem::Under(const Path& folder) const {
    Files files;
    for (const auto& [path, bytes] : _files)
        if (IsUnder(path, folder)) files.emplace(path, bytes);
    return files;
}

void MemoryFileSystem::Replace(const Path& folder, const Files& files) {
    // The files passed in must not be the map that Contents returns, since this would erase them
    // before they are copied.
    std::erase_if(_files, [&](const auto& file) { return IsUnder(file.first, folder); });
    // Removes the folder itself too. Only folders that hold one of the new files, and those above
    // them, come back, so an empty set of files leaves no folder.
    std::erase_if(_folders, [&](const Path& each) { return IsUnder(each, folder); });
    for (const auto& [path, bytes] : files) {
        CreateFolders(path.parent_path());
        _files.emplace(path, bytes);
    }
}

bool MemoryFileSystem::FileExists(const Path& file) {
    return _files.contains(file);
}

std::string MemoryFileSystem::Read(const Path& file) {
    const auto found = _files.find(file);
    if (found == _files.end()) Throw(std::errc::no_such_file_or_directory, "Cannot open", file);
    return found->second;
}

std::vector<FileSystem::Path> MemoryFileSystem::ListFiles(const Path& folder) {
    std::vector<Path> files;
    // Paths are sorted by component, so whatever lies under the folder follows this point. For
    // "a/b" the loop takes "a/b/x", passes over "a/b/c/y" and "a/bc/z", and stops at "a/d". A
    // missing folder gives an empty list.
    for (auto file = _files.lower_bound(folder); file != _files.end(); ++file) {
        if (file->first.parent_path() == folder)
            files.push_back(file->first);
        else if (!file->first.native().starts_with(folder.native()))
            break;
    }
    return files;
}

void MemoryFileSystem::CreateFolders(const Path& folder) {
    if (IsFolder(folder)) return;
    // Parents come first, and the recursion ends at the root or the empty path, which IsFolder
    // accepts. A file in the way throws, but the parents made before it stay.
    CreateFolders(folder.parent_path());
    if (_files.contains(folder)) Throw(std::errc::not_a_directory, "Cannot create the folder", folder);
    _folders.insert(folder);
}

std::unique_ptr<OutputFile> MemoryFileSystem::OpenForWriting(const Path& file) {
    RequireFolderOf(file);
    if (IsFolder(file)) Throw(std::errc::is_a_directory, "Cannot create", file);
    // Creates the file or empties an existing one, at opening and not at the first write.
    _files[file].clear();
    return std::make_unique<Output>(*this, file);
}

void MemoryFileSystem::Rename(const Path& from, const Path& to) {
    const auto source = _files.find(from);
    if (source == _files.end()) Throw(std::errc::no_such_file_or_directory, "Cannot rename", from);
    RequireFolderOf(to);
    if (IsFolder(to)) Throw(std::errc::is_a_directory, "Cannot rename", to);
    // Both paths were checked before this first change, so a failed rename leaves the source as it
    // was. Erasing the source before storing the target also keeps the bytes when both are the
    // same path.
    std::string bytes = std::move(source->second);
    _files.erase(source);
    _files[to] = std::move(bytes);
}

void MemoryFileSystem::Delete(const Path& file) {
    if (IsFolder(file)) Throw(std::errc::is_a_directory, "Cannot delete", file);
    // Deleting a file that does not exist is no error.
    _files.erase(file);
}

void MemoryFileSystem::SyncFolder(const Path& folder) {
    if (!IsFolder(folder)) Throw(std::errc::no_such_file_or_directory, "Cannot open", folder);
}

void MemoryFileSystem::RequireFolderOf(const Path& path) const {
    const Path folder = path.parent_path();
    if (IsFolder(folder)) return;
    Throw(_files.contains(folder) ? std::errc::not_a_directory : std::errc::no_such_file_or_directory, "Cannot open",
          path);
}

} // namespace Mevo
