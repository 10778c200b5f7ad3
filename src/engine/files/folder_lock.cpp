/*
 * Claims the folder with an exclusive lock on its own descriptor, held as long as that stays open.
 */
#include "engine/files/folder_lock.h"

#include <sys/file.h>

#include <cerrno>
#include <system_error>

namespace Mevo {
namespace {

FileDescriptor CreateAndOpen(const std::filesystem::path& folder) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return {folder, O_RDONLY | O_DIRECTORY};
}

} // namespace

FolderLock::FolderLock(const std::filesystem::path& folder) : _folder(CreateAndOpen(folder)) {
    // LOCK_NB makes a taken lock fail at once with EWOULDBLOCK instead of waiting.
    _heldByAnother = _folder.IsOpen() && ::flock(_folder.Number(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

} // namespace Mevo
