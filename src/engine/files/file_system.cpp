/*
 * Builds whole-file operations from the virtual primitives, so each implementation of FileSystem
 * shares them. TryRead and DeleteQuietly swallow failures, while SetAside and WriteAtomically let
 * them through.
 */
#include "engine/files/file_system.h"

#include <system_error>

namespace Mevo {

std::optional<std::string> FileSystem::TryRead(const Path& file) {
    try {
        return Read(file);
    } catch (const std::system_error&) {
        return std::nullopt;
    }
}

FileSystem::Path FileSystem::SetAside(const Path& file, std::string_view prefix) {
    const std::string name = std::string(prefix) + file.filename().string();
    Path aside = file.parent_path() / name;
    // Each try starts from `name`, so numbers don't pile up: "bad_a.json", then "bad_a.json_2",
    // then "bad_a.json_3".
    for (int count = 2; FileExists(aside); ++count) aside.replace_filename(name + "_" + std::to_string(count));
    Rename(file, aside);
    return aside;
}

void FileSystem::DeleteQuietly(const Path& file) noexcept {
    try {
        Delete(file);
    } catch (const std::exception&) {
    }
}

void FileSystem::WriteAtomically(const Path& file, std::string_view bytes) {
    const Path folder = file.parent_path();
    const Path temporary = folder / ("tmp_" + file.filename().string());
    CreateFolders(folder);

    try {
        const auto output = OpenForWriting(temporary);
        output->Write(bytes);
        // Synced before the rename, or a power cut could leave the new name on bytes that never
        // arrived.
        output->Sync();
        output->Close();
        Rename(temporary, file);
    } catch (...) {
        // A full disk would otherwise keep what was written of it until the next save of the same file.
        DeleteQuietly(temporary);
        throw;
    }
    // A failure here still throws, though the new bytes already stand under the file's name.
    SyncFolder(folder);
}

} // namespace Mevo
