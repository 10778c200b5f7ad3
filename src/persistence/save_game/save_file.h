// Keeps one SaveObject in one file, through a temporary file and a backup, so that an interrupted save never loses the
// last good content. Failures are logged and reported as a SaveError, never thrown.
#pragma once

#include "persistence/save_game/save_object.h"

#include <exception>
#include <filesystem>
#include <functional>
#include <optional>

namespace Mevo::SaveGame {

enum class SaveError { None = 0, DiskFull = 1, CreateDirectoryUnauthorizedException = 2, Unknown = 3 };

class SaveFile {
public:
    using Path = std::filesystem::path;

    static constexpr std::string_view TempFileSuffix = "_temp";
    static constexpr std::string_view BackupFileSuffix = "_back";
    /// Put in front of the name of a file that cannot be read, which is then kept as it is.
    static constexpr std::string_view DamagedPrefix = "Damaged_";
    /// What a load may spend on copies of the texts that the file shares (CopiedTextBudget).
    static constexpr std::size_t CopiedTextBytes = 64 << 20;

    /// What the user of a file makes sure of before it trusts the root: a root that it throws for is damaged, as one
    /// that cannot be decoded is. It runs within the load's budget for copied texts.
    using Check = std::function<void(const SaveObject& root)>;

    /// Without a path or a root: something for TrySave and TryLoad to fill.
    SaveFile() = default;

    /// An empty root; touches no file.
    static SaveFile New(Path filePath);
    static SaveError TrySave(Path filePath, const SaveObject& data, SaveFile& saveFile);
    /// A missing file is an empty save. A file that cannot be read is set aside, and the backup of a save that stopped
    /// short is loaded in its place. After a failure the file has no root; carry on with New().
    static SaveError TryLoad(Path filePath, SaveFile& saveFile, const Check& check = {});

    SaveError Save();
    SaveError Load(const Check& check = {});

    const Path& FilePath() const { return _filePath; }
    bool HasRoot() const { return _root.has_value(); }
    /// Throws NullValueError when there is none.
    SaveObject Root() const;
    /// The outcome of the last Save() or Load().
    SaveError Error() const { return _error; }

    /// Classifies a failure by its whole chain of causes.
    static SaveError GetStorageWarning(const std::exception& exception);

private:
    SaveFile(Path filePath, std::optional<SaveObject> root);

    Path _filePath;
    std::optional<SaveObject> _root;
    SaveError _error = SaveError::None;
};

} // namespace Mevo::SaveGame
