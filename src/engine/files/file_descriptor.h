// Owns a POSIX file descriptor and closes it.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <utility>

namespace Mevo {

class FileDescriptor {
public:
    /// On failure the descriptor is not open and errno tells why. Programs that the game starts never inherit it.
    FileDescriptor(const std::filesystem::path& path, int flags)
        : _number(::open(path.c_str(), flags | O_CLOEXEC, 0666)) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { Close(); }

    bool IsOpen() const { return _number >= 0; }
    int Number() const { return _number; }

    /// False, with errno set, when closing reports a failed write.
    bool Close() { return !IsOpen() || ::close(std::exchange(_number, -1)) == 0; }

private:
    int _number;
};

} // namespace Mevo
