/*
 * Writes and reads a save so that a complete copy stays on disk at each stage. Save and Load both
 * run through Guarded, which turns a failure into a SaveError; inside it, Write swaps in a
 * finished temporary file and Read undoes or completes whatever a stopped save left behind. The
 * order of renames in Write and the cases in Read depend on each other and must change together.
 */
#include "persistence/save_game/save_file.h"

#include "engine/engine.h"
#include "engine/files/file_system.h"
#include "engine/log/log.h"
#include "persistence/format/copied_texts.h"
#include "persistence/format/failures.h"
#include "persistence/save_game/save_game_serialization.h"

#include <fmt/format.h>

namespace Mevo::SaveGame {
namespace {

using Path = SaveFile::Path;

/// Runs a step; a failure is thrown on with the message, and itself as the cause.
template <class Step>
auto Explained(const std::string& message, Step step) {
    try {
        return step();
    } catch (const std::exception&) {
        // The cause stays nested, so GetStorageWarning can still find a full disk behind the
        // message.
        std::throw_with_nested(std::runtime_error(message));
    }
}

void Delete(FileSystem& files, const Path& file) {
    Explained(fmt::format("Failed to deleted '{}'.", file.string()), [&] { files.Delete(file); });
}

void Rename(FileSystem& files, const Path& from, const Path& to) {
    Explained(fmt::format("Failed to rename '{}' to '{}'.", from.string(), to.string()),
              [&] { files.Rename(from, to); });
}

Path WithSuffix(Path path, std::string_view suffix) {
    // Appends without a separator: game.dat becomes game.dat_temp, in the same folder.
    return path += suffix;
}

void Write(FileSystem& files, const SaveObject& root, const Path& path) {
    const Path temporary = WithSuffix(path, SaveFile::TempFileSuffix);
    const Path backup = WithSuffix(path, SaveFile::BackupFileSuffix);
    files.CreateFolders(path.parent_path());

    try {
        const auto output = Explained(fmt::format("Failed to open '{}' to write.", temporary.string()),
                                      [&] { return files.OpenForWriting(temporary); });
        Explained("Failed while writing to file stream.", [&] {
            output->Write(SaveGameSerialization::ToFile(root.Data()));
            // Must come before the renames, or the real name could end up on content that has not
            // reached the device.
            output->Sync();
            output->Close();
        });
    } catch (...) {
        // Only the temporary has been written so far; the current file and any backup are as they
        // were.
        files.DeleteQuietly(temporary);
        throw;
    }

    // Between the two renames no file bears the real name and the backup holds the last good
    // content, which Read puts back. A first save has no old file and skips this.
    if (files.FileExists(path)) {
        Delete(files, backup);
        Rename(files, path, backup);
    }
    Rename(files, temporary, path);
    // The backup may only go once the new file's name is on the device.
    files.SyncFolder(path.parent_path());
    Delete(files, backup);
}

std::string ReadBytes(FileSystem& files, const Path& path) {
    return Explained(fmt::format("Failed to open '{}' to read.", path.string()), [&] { return files.Read(path); });
}

SaveObject Decode(const std::string& bytes, const SaveFile::Check& check) {
    // 64 << 20 is 67,108,864 bytes. The object must live until check has returned, since check
    // draws on the same budget.
    const CopiedTextBudget copiedTexts(SaveFile::CopiedTextBytes);
    SaveObject root(SaveGameSerialization::FromFile(bytes));
    if (check) check(root);
    return root;
}

SaveObject Read(FileSystem& files, const Path& path, const SaveFile::Check& check) {
    const Path backup = WithSuffix(path, SaveFile::BackupFileSuffix);
    if (!files.FileExists(path)) {
        // With neither file there, the load succeeds with an empty root. With only the backup, a
        // save stopped between its two renames, and the old name is restored first.
        if (!files.FileExists(backup)) return {};
        Rename(files, backup, path);
    }
    // Stays outside the try: a file that cannot be opened fails the load but is not set aside, as
    // its content has not been judged.
    const std::string bytes = ReadBytes(files, path);
    try {
        return Decode(bytes, check);
    } catch (const std::exception& damage) {
        // Kept as it is, under a name that no save writes over; the next save would turn it into the backup and delete
        // it. A backup beside it is the previous file, from a save that stopped just before its end.
        const Path aside = files.SetAside(path, SaveFile::DamagedPrefix);
        if (!files.FileExists(backup)) throw;
        Log::Warning("Unable to load {}: {}", path.string(), Failures::Describe(damage));
        Log::Warning("The damaged {} is kept as {}", path.string(), aside.filename().string());
    }
    // Decoded and checked before the rename, so a backup that fails too keeps its name and the
    // failure goes on to Guarded.
    SaveObject previous = Decode(ReadBytes(files, backup), check);
    Rename(files, backup, path);
    return previous;
}

/// Runs a save or a load, and turns its failure into a warning and an error code.
template <class Operation>
SaveError Guarded(std::string_view verb, const Path& path, Operation operation) {
    try {
        if (path.empty()) throw std::invalid_argument("The filePath is missing.");
        operation(Engine::Current().Files());
        return SaveError::None;
    } catch (const std::exception& failure) {
        Log::Warning("Unable to {} {}: {}", verb, path.string(), Failures::Describe(failure));
        return SaveFile::GetStorageWarning(failure);
    }
}

} // namespace

SaveFile::SaveFile(Path filePath, std::optional<SaveObject> root)
    : _filePath(std::move(filePath)), _root(std::move(root)) {}

SaveFile SaveFile::New(Path filePath) {
    // The root is present but empty, so Save can write it; TryLoad starts from nullopt instead.
    return {std::move(filePath), SaveObject()};
}

SaveError SaveFile::TrySave(Path filePath, const SaveObject& data, SaveFile& saveFile) {
    saveFile = SaveFile(std::move(filePath), data);
    return saveFile.Save();
}

SaveError SaveFile::TryLoad(Path filePath, SaveFile& saveFile, const Check& check) {
    saveFile = SaveFile(std::move(filePath), std::nullopt);
    return saveFile.Load(check);
}

SaveError SaveFile::Save() {
    // Root() is evaluated inside the guarded step and before Write runs, so after a failed TryLoad
    // its exception becomes an error code and the files stay untouched.
    _error = Guarded("save", _filePath, [this](FileSystem& files) { Write(files, Root(), _filePath); });
    return _error;
}

SaveError SaveFile::Load(const Check& check) {
    // Assigned only once Read has returned, so a failed Load keeps a root that was there before.
    _error = Guarded("load", _filePath, [&](FileSystem& files) { _root = Read(files, _filePath, check); });
    return _error;
}

SaveObject SaveFile::Root() const {
    if (!_root) throw NullValueError("The file has no root dictionary.");
    return *_root;
}

SaveError SaveFile::GetStorageWarning(const std::exception& exception) {
    // Asked first, so a full disk wins when a chain holds both causes.
    if (Failures::AnyInChain(exception, Failures::MeansFullDisk)) return SaveError::DiskFull;
    if (Failures::AnyInChain(exception, Failures::MeansUnauthorizedAccess)) {
        return SaveError::CreateDirectoryUnauthorizedException;
    }
    return SaveError::Unknown;
}

} // namespace Mevo::SaveGame
