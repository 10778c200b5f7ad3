#include "engine/files/file_descriptor.h"
#include "engine/files/file_system.h"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <system_error>

namespace Mevo {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void ThrowErrno(const char* action, const fs::path& path) {
    const int error = errno;
    throw std::system_error(error, std::generic_category(), std::string(action) + " '" + path.string() + "'");
}

class DiskOutputFile final : public OutputFile {
public:
    explicit DiskOutputFile(fs::path path) : _path(std::move(path)), _file(_path, O_WRONLY | O_CREAT | O_TRUNC) {
        if (!_file.IsOpen()) ThrowErrno("Cannot create", _path);
    }

    void Write(std::string_view bytes) override {
        while (!bytes.empty()) {
            const ssize_t written = ::write(_file.Number(), bytes.data(), bytes.size());
            if (written >= 0) {
                bytes.remove_prefix(static_cast<size_t>(written));
            } else if (errno != EINTR) {
                ThrowErrno("Cannot write", _path);
            }
        }
    }

    void Sync() override {
        if (::fsync(_file.Number()) != 0) ThrowErrno("Cannot sync", _path);
    }

    void Close() override {
        if (!_file.Close()) ThrowErrno("Cannot close", _path);
    }

private:
    fs::path _path;
    FileDescriptor _file;
};

class DiskFileSystem final : public FileSystem {
public:
    bool FileExists(const Path& file) override { return fs::is_regular_file(file); }

    std::string Read(const Path& file) override {
        // Opened without waiting, as opening a pipe waits for a writer, and read only when it is a file: a pipe or a
        // device in a file's place would hold the game for ever.
        const FileDescriptor input(file, O_RDONLY | O_NONBLOCK);
        if (!input.IsOpen()) ThrowErrno("Cannot open", file);
        struct stat status {};
        if (::fstat(input.Number(), &status) != 0) ThrowErrno("Cannot read", file);
        if (!S_ISREG(status.st_mode)) {
            errno = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
            ThrowErrno("Cannot read what is not a file", file);
        }

        std::string bytes;
        std::array<char, 32768> chunk;
        while (const ssize_t count = ::read(input.Number(), chunk.data(), chunk.size())) {
            if (count > 0) {
                bytes.append(chunk.data(), static_cast<size_t>(count));
            } else if (errno != EINTR) {
                ThrowErrno("Cannot read", file);
            }
        }
        return bytes;
    }

    std::vector<Path> ListFiles(const Path& folder) override {
        std::vector<Path> files;
        if (!fs::exists(folder)) return files;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            if (entry.is_regular_file()) files.push_back(entry.path());
        }
        return files;
    }

    void CreateFolders(const Path& folder) override {
        if (folder.empty() || fs::is_directory(folder)) return;
        CreateFolders(folder.parent_path());
        // A file where the folder belongs is told as a folder that may not be made, not as one that exists.
        if (fs::exists(fs::symlink_status(folder)))
            throw fs::filesystem_error("Cannot create the folder", folder,
                                       std::make_error_code(std::errc::not_a_directory));
        fs::create_directory(folder);
        // A synced file is still lost in a power cut when the folder that holds it is not.
        SyncFolder(folder.parent_path());
    }

    std::unique_ptr<OutputFile> OpenForWriting(const Path& file) override {
        return std::make_unique<DiskOutputFile>(file);
    }

    void Rename(const Path& from, const Path& to) override { fs::rename(from, to); }

    void Delete(const Path& file) override {
        if (::unlink(file.c_str()) != 0 && errno != ENOENT) ThrowErrno("Cannot delete", file);
    }

    void SyncFolder(const Path& folder) override {
        const FileDescriptor directory(folder.empty() ? Path(".") : folder, O_RDONLY | O_DIRECTORY);
        if (!directory.IsOpen()) ThrowErrno("Cannot open", folder);
        // EINVAL: this kind of file system has no way to sync a folder.
        if (::fsync(directory.Number()) != 0 && errno != EINVAL) ThrowErrno("Cannot sync", folder);
    }
};

} // namespace

std::shared_ptr<FileSystem> MakeDiskFileSystem() {
    return std::make_shared<DiskFileSystem>();
}

} // namespace Mevo
