/*
 * Passes file operations on to the real disk, but sends each through Attempt first, which logs it
 * and throws when a planned fault falls due. Files written through Output count as unsynced until
 * Sync, and a power cut empties those that still are. A full disk and refused access are separate
 * flags, which last until Repair.
 */
#include "engine/support/faulty_file_system.h"

#include <utility>

namespace Mevo {
namespace {

[[noreturn]] void Throw(std::errc error) {
    throw std::system_error(std::make_error_code(error));
}

} // namespace

class FaultyFileSystem::Output final : public OutputFile {
public:
    Output(FaultyFileSystem& files, Path path)
        : _files(files), _path(std::move(path)), _file(files._disk->OpenForWriting(_path)) {}

    void Write(std::string_view bytes) override {
        _files.Attempt("Write", _path);
        // Marked before the bytes are written, so that a write which fails halfway also leaves the
        // file unsynced. On a full disk a write of 5 bytes stores 2 and then throws.
        _files._unsynced.insert(_path);
        _file->Write(_files._diskFull ? bytes.substr(0, bytes.size() / 2) : bytes);
        if (_files._diskFull) Throw(std::errc::no_space_on_device);
    }

    // Syncing is only modelled, which keeps the tests from waiting for the device.
    void Sync() override {
        _files.Attempt("Sync", _path);
        _files._unsynced.erase(_path);
    }

    void Close() override {
        _files.Attempt("Close", _path);
        _file->Close();
    }

private:
    FaultyFileSystem& _files;
    // Has to be declared before _file, whose initialiser opens the file by this path.
    Path _path;
    std::unique_ptr<OutputFile> _file;
};

void FaultyFileSystem::FailAfter(size_t count, std::errc error) {
    // With a count of 2 the next two operations pass and the third throws; with 0 the very next
    // one does.
    _fault = Fault{.operationsLeft = count, .error = error, .cutsPower = false};
}

void FaultyFileSystem::CutPowerAfter(size_t count) {
    _fault = Fault{.operationsLeft = count, .error = std::errc::io_error, .cutsPower = true};
}

void FaultyFileSystem::Repair() {
    _fault.reset();
    _diskFull = false;
    _readOnly = false;
}

bool FaultyFileSystem::FileExists(const Path& file) {
    Attempt("FileExists", file);
    return _disk->FileExists(file);
}

std::string FaultyFileSystem::Read(const Path& file) {
    Attempt("Read", file);
    return _disk->Read(file);
}

std::vector<FileSystem::Path> FaultyFileSystem::ListFiles(const Path& folder) {
    Attempt("ListFiles", folder);
    return _disk->ListFiles(folder);
}

void FaultyFileSystem::CreateFolders(const Path& folder) {
    AttemptChange("CreateFolders", folder);
    _disk->CreateFolders(folder);
}

std::unique_ptr<OutputFile> FaultyFileSystem::OpenForWriting(const Path& file) {
    AttemptChange("OpenForWriting", file);
    return std::make_unique<Output>(*this, file);
}

void FaultyFileSystem::Rename(const Path& from, const Path& to) {
    AttemptChange("Rename", from);
    _disk->Rename(from, to);
    // The target's old content is gone, and with it its mark. The file takes its own unsynced
    // state along to the new name, so a power cut after renaming an unsynced file empties it
    // there.
    _unsynced.erase(to);
    if (_unsynced.erase(from) > 0) _unsynced.insert(to);
}

void FaultyFileSystem::Delete(const Path& file) {
    AttemptChange("Delete", file);
    _disk->Delete(file);
    _unsynced.erase(file);
}

void FaultyFileSystem::SyncFolder(const Path& folder) {
    Attempt("SyncFolder", folder);
}

void FaultyFileSystem::Attempt(const std::string& operation, const Path& path) {
    Operations.push_back(operation + " " + path.filename().string());
    if (!_fault) return;
    // Operations that pass use up the count, whatever their kind, and the log above also holds the
    // one that fails.
    if (_fault->operationsLeft > 0) {
        --_fault->operationsLeft;
        return;
    }

    const std::errc error = _fault->error;
    if (_fault->cutsPower) {
        // Taking the set out leaves it empty, so the files are cut only once. The fault itself
        // stays in place with no operations left, which makes every later attempt throw until
        // Repair or a new fault.
        for (const Path& file : std::exchange(_unsynced, {})) std::filesystem::resize_file(file, 0);
    } else {
        _fault.reset();
    }
    Throw(error);
}

void FaultyFileSystem::AttemptChange(const std::string& operation, const Path& path) {
    Attempt(operation, path);
    // Comes after Attempt, so a refused change is still logged and counted, and a fault that is
    // due wins over the refusal.
    if (_readOnly) Throw(std::errc::permission_denied);
}

} // namespace Mevo
