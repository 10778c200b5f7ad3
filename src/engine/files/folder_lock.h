// Claims a data folder for this process, since two copies of the game would overwrite each other's saves.
#pragma once

#include "engine/files/file_descriptor.h"

#include <filesystem>

namespace Mevo {

/// The claim ends with the object or with the process, however that ends, and leaves no file behind.
class FolderLock {
public:
    /// Creates the folder when it is missing.
    explicit FolderLock(const std::filesystem::path& folder);

    /// True when someone else had claimed the folder first. A folder that cannot be created or locked at all counts
    /// as free: the game still starts, and its first save tells the player what is wrong.
    bool HeldByAnother() const { return _heldByAnother; }

private:
    FileDescriptor _folder;
    bool _heldByAnother = false;
};

} // namespace Mevo
