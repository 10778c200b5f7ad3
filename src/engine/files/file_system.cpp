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

void FileSystem::WriteAtomically(const Path& file, std::string_view bytes) {
    const Path folder = file.parent_path();
    const Path temporary = folder / ("tmp_" + file.filename().string());
    CreateFolders(folder);

    const auto output = OpenForWriting(temporary);
    output->Write(bytes);
    output->Sync();
    output->Close();

    Rename(temporary, file);
    SyncFolder(folder);
}

} // namespace Mevo
