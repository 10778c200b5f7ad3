/*
 * Keeps one Storage per lifecycle in a cache within the engine's state and moves its root
 * dictionary to and from numbered files. Get builds a storage on first use, and Load tries its
 * files from the highest version down, noting those that fail as damaged. Save first renames the
 * damaged files, stamps the root, raises OnSync so that listeners can write their state into it,
 * and rotates old versions; only then does it write. A storage with an empty path lives in memory
 * alone.
 */
#include "persistence/storage/storage.h"

#include "core/text/number_text.h"
#include "core/text/strings.h"
#include "core/text/url.h"
#include "engine/engine.h"
#include "engine/files/file_system.h"
#include "engine/log/log.h"
#include "persistence/format/failures.h"

#include <algorithm>
#include <map>
#include <regex>

namespace Mevo {
inline namespace KORVA {
namespace {

using Path = Storage::Path;

// The cache shares ownership, so whoever still holds a storage after its entry is erased keeps a
// detached object, while the next Get builds another.
struct StorageState {
    std::string currentPlayer = "Player";
    std::map<StorageLifecycle, std::shared_ptr<Storage>> storageCache;
    StorageWarning warning = StorageWarning::None;
    bool savingSuspended = false;
    Event<> newGameEvent;
};

StorageState& State() {
    return Engine::State<StorageState>();
}

FileSystem& Files() {
    return Engine::Current().Files();
}

Path FullPath(const Path& relative) {
    return Engine::Current().DataFolder() / relative;
}

Path PlayerFolder(std::string_view player) {
    // URL escaping leaves dots alone, and these two names would lead out of the player's folder.
    const bool isSpecial = player == "." || player == "..";
    return Path(Storage::RootFolder) / (isSpecial ? Strings::Replace(player, ".", "%2E") : Url::Escape(player));
}

// The constructor stores the result in _path, so the current player counts at construction, not at
// each save. An empty path marks a lifecycle without files.
Path FolderOf(StorageLifecycle lifecycle) {
    switch (lifecycle) {
    case StorageLifecycle::Session: return {};
    case StorageLifecycle::Forever: return Storage::RootFolder;
    case StorageLifecycle::Purchases: return Path(Storage::RootFolder) / Storage::PurchasesFolder;
    case StorageLifecycle::Player: return PlayerFolder(State().currentPlayer);
    default: return PlayerFolder(State().currentPlayer) / Storage::GameFolder;
    }
}

struct VersionFile {
    std::int64_t version;
    Path path;
};

/// A folder's save files with their full paths, lowest version first.
std::vector<VersionFile> ListSaveFiles(const Path& relativeFolder) {
    const Path folder = FullPath(relativeFolder);
    std::vector<Path> files;
    try {
        // A failed listing counts as an empty folder: Load then starts with an empty root, and the
        // deleting methods find nothing to delete.
        files = Files().ListFiles(folder);
    } catch (const std::exception& failure) {
        Log::Warning("Unable to get files from {}: {}", folder.string(), Failures::Describe(failure));
    }

    std::vector<VersionFile> versions;
    std::string lastUnreadableName;
    for (const Path& file : files) {
        const std::string name = file.filename().string();
        // Files set aside begin with DamagedPrefix, so this test keeps them out of loading,
        // rotation and deletion.
        if (!name.starts_with(Storage::DataFilename)) continue;

        const std::string number = name.substr(Storage::DataFilename.size());
        std::int64_t version = 0;
        try {
            // "Data" is version 0 and "Data12" version 12. A suffix that does not parse also
            // leaves 0, which puts the file among the last to be loaded and the first to be
            // rotated out.
            if (!number.empty()) version = ParseNumber<std::int64_t>(number, IntegerGrammar);
        } catch (const std::exception& failure) {
            Log::Warning("Unable to parse fileVersion of {}: {}", name, failure.what());
            lastUnreadableName = name;
        }
        versions.push_back({version, file});
    }
    if (!lastUnreadableName.empty()) Log::Error("Unable to parse fileVersion of {}", lastUnreadableName);

    std::ranges::sort(versions, {}, &VersionFile::version);
    return versions;
}

// Every save writes these, so a root without them is damage, such as a changed count or key, and never a new game.
void RequireBookkeeping(const StoredDictionary& root) {
    // Bookkeeping() reads a missing or unconvertible entry as 0, so damage has to be noticed here.
    // The throw makes LoadDictionary fail, and Load goes on to the next lower version.
    for (const std::string_view key :
         {Storage::VersionKey, Storage::CreationTimestampKey, Storage::UpdateTimestampKey}) {
        const StoredValue* value = root.Find(key);
        if (!value) throw MissingKeyError(fmt::format("The file has no \"{}\".", key));
        if (!value->As<std::int64_t>())
            StoredConversion::ThrowInvalidCast(*value, "int64 under \"" + std::string(key) + "\"");
    }
}

void DeleteSaveFile(const Path& file) {
    try {
        Files().Delete(file);
    } catch (const std::exception& failure) {
        Log::Warning("Unable to delete dictionary at {}: {}", file.string(), failure.what());
    }
}

} // namespace

std::shared_ptr<Storage> Storage::Get(StorageLifecycle lifecycle) {
    if (static_cast<int>(lifecycle) < 0) return nullptr;

    auto& cache = State().storageCache;
    if (const auto cached = cache.find(lifecycle); cached != cache.end()) return cached->second;
    // Loading may log an error whose listener asks for this storage in turn; the first one cached stays.
    std::shared_ptr<Storage> loaded(new Storage(lifecycle));
    return cache.try_emplace(lifecycle, std::move(loaded)).first->second;
}

void Storage::SaveAll() {
    // These copies own the storages during the save, so the raw pointers in Save's pending list
    // stay valid even if a listener empties the cache.
    std::vector<std::shared_ptr<Storage>> storages;
    for (const auto& [lifecycle, storage] : State().storageCache) storages.push_back(storage);
    // A suspended save returns false too, and so leaves the warning standing.
    if (Save(storages)) State().warning = StorageWarning::None;
}

void Storage::SaveLifecycle(StorageLifecycle lifecycle) {
    Save(std::array{Get(lifecycle)});
}

// Works in two passes: every storage is prepared and its listeners are called before the first
// file is written, so a listener of one storage can still change another that belongs to the same
// save.
bool Storage::Save(std::span<const std::shared_ptr<Storage>> storages) {
    if (State().savingSuspended) return false;

    std::vector<std::pair<Storage*, Path>> pending;
    for (const auto& storage : storages) {
        if (!storage || storage->_path.empty()) continue;
        // Must come before the file is chosen and the versions are counted. After a fall-back from
        // a damaged Data5 to Data4, the next version is named Data5 again, and writing it would
        // replace the damaged file.
        storage->SetAsideDamagedFiles();
        bool isNew = false;
        pending.emplace_back(storage.get(), storage->FindSaveFile(isNew));
        storage->OnSync.Raise();
        // The file of a new version does not exist yet, so room is made for it: of 14 files the
        // lowest goes, and the write brings the count back to 14.
        storage->DeleteOldVersions(isNew ? -1 : 0);
    }

    // One failed write does not stop the others. Its storage keeps the previous _lastGoodFile,
    // which rotation goes on sparing.
    bool allWritten = true;
    for (const auto& [storage, file] : pending) {
        const Failures::Outcome<> written = SaveDictionary(storage->_root.InternalDictionary(), FullPath(file));
        if (written.Succeeded()) {
            storage->_lastGoodFile = FullPath(file);
        } else {
            allWritten = false;
            Log::Error("Unable to save dictionary to {}: {}", file.string(), written.Describe());
        }
    }
    return allWritten;
}

void Storage::SuspendSaving() {
    State().savingSuspended = true;
}

void Storage::ResumeSaving() {
    State().savingSuspended = false;
}

// Get loads the storage if need be, which is how damaged files become known. They are renamed
// first because Delete removes whatever still has a version's name. The cache entry goes before
// the event, so a listener that asks for the game gets a newly built storage.
void Storage::NewGame() {
    const std::shared_ptr<Storage> game = Get(StorageLifecycle::Game);
    game->SetAsideDamagedFiles();
    game->Delete();
    State().storageCache.erase(StorageLifecycle::Game);
    NewGameEvent().Raise();
}

Event<>& Storage::NewGameEvent() {
    return State().newGameEvent;
}

void Storage::NewSession() {
    State().storageCache.erase(StorageLifecycle::Session);
}

void Storage::ClearStorageCache() {
    State().storageCache.clear();
    State().savingSuspended = false;
}

void Storage::StartOver() {
    // The lists of damaged files live in the storages, so they have to be worked off before the
    // cache lets go of them.
    for (const auto& [lifecycle, storage] : State().storageCache) storage->SetAsideDamagedFiles();
    ClearStorageCache();
}

void Storage::ChangePlayer(std::string_view player, bool deleteOld) {
    if (player.empty()) throw std::invalid_argument("Player can't be null.");
    // Runs while currentPlayer still names the old player, since a storage not loaded yet takes
    // its folder from it.
    if (deleteOld) Get(StorageLifecycle::Player)->Delete();
    State().storageCache.erase(StorageLifecycle::Player);
    State().currentPlayer = player;
}

const std::string& Storage::CurrentPlayer() {
    return State().currentPlayer;
}

bool Storage::HasStorageForPlayer(std::string_view player) {
    return !player.empty() && !ListSaveFiles(PlayerFolder(player)).empty();
}

StorageWarning Storage::StorageWarning() {
    return State().warning;
}

StorageWarning Storage::GetStorageWarning(const std::exception& exception) {
    // Tested first, so an exception that fits both checks is reported as a full disk.
    if (Failures::AnyInChain(exception, ExceptionMeansFullDisk, 1)) return StorageWarning::DiskFull;
    if (Failures::MeansUnauthorizedAccess(exception)) return StorageWarning::CreateDirectoryUnauthorizedException;
    return StorageWarning::None;
}

bool Storage::ExceptionMeansFullDisk(const std::exception& exception) {
    return Failures::MeansFullDisk(exception);
}

Failures::Outcome<> Storage::SaveDictionary(const DictionaryPtr& dictionary, const Path& filePath) {
    try {
        // Thrown inside the try, so a missing argument becomes a failed outcome like any other
        // error.
        if (!dictionary || filePath.empty()) throw std::invalid_argument("There is no dictionary or no file to save.");
        Files().WriteAtomically(filePath, SaveFormat::EncodeSealed(dictionary));
        return {};
    } catch (const std::exception& failure) {
        // A failure without a warning of its own leaves an earlier one in place; SaveAll resets it
        // after a complete save.
        if (const auto warning = GetStorageWarning(failure); warning != StorageWarning::None) State().warning = warning;
        return Failures::Outcome<>::FailedNow();
    }
}

Failures::Outcome<DictionaryPtr> Storage::LoadDictionary(const Path& filePath) {
    try {
        if (filePath.empty() || !Files().FileExists(filePath)) return DictionaryPtr();
        const StoredValue root = SaveFormat::Decode(Files().Read(filePath));
        if (root.IsNull()) return DictionaryPtr();
        DictionaryPtr dictionary = StoredConversion::Cast<DictionaryPtr>(root);
        RequireBookkeeping(*dictionary);
        return dictionary;
    } catch (const std::exception& failure) {
        Log::Error("Unable to load dictionary to {}: {}", filePath.string(), Failures::Describe(failure));
        return Failures::Outcome<DictionaryPtr>::FailedNow();
    }
}

bool Storage::EngineVersionIsAtLeast(std::string_view version, int major, int minor, int revision, int patch) {
    static const std::regex pattern(R"(([0-9]+)\.([0-9]+)\.([0-9]+)(?:(.)([0-9]+))?)");
    std::match_results<std::string_view::const_iterator> match;
    if (!std::regex_match(version.begin(), version.end(), match, pattern)) return true;

    // The fourth group is the single character before the patch number and is not compared.
    // Without that ending the patch counts as 0.
    const auto number = [&](size_t group) {
        return match[group].matched ? ParseNumber<std::int32_t>(match.str(group), IntegerGrammar) : 0;
    };
    // Arrays compare element by element as numbers: "2.10.3f4" gives {2, 10, 3, 4}, which is at
    // least {2, 9, 0, 0} because 10 exceeds 9.
    return std::array{number(1), number(2), number(3), number(5)} >= std::array{major, minor, revision, patch};
}

Storage::Storage(StorageLifecycle lifecycle) : _lifecycle(lifecycle), _path(FolderOf(lifecycle)) {
    if (!_path.empty()) Load();
}

StorageDictionary Storage::Root() {
    // Taken before the event, so the caller gets the root that was current at the call even if a
    // listener makes the storage load another.
    const StorageDictionary root = _root;
    OnSync.Raise();
    return root;
}

StorageDictionary Storage::GetDictionary(std::string_view key) {
    // An empty key gives a dictionary that is not attached to the root, so nothing set in it is
    // saved.
    if (key.empty()) return {};
    const StorageDictionary root = Root();
    StoredValue& value = (*root.InternalDictionary())[key];
    // Replaces a value of another kind as well as a newly added entry, so the lookup below finds a
    // dictionary.
    if (!value.As<DictionaryPtr>()) value = std::make_shared<StoredDictionary>();
    return root.GetStorageDict(key);
}

DateTime Storage::CreationTimestamp() const {
    return Timestamp(CreationTimestampKey);
}

DateTime Storage::UpdateTimestamp() const {
    return Timestamp(UpdateTimestampKey);
}

std::int64_t Storage::Version() const {
    return Bookkeeping(VersionKey);
}

// Leaves _damagedFiles as it is, because FallBack depends on it: with Data5 unreadable and Data4
// loaded, FallBack adds Data4 and calls this again, which skips both and tries Data3.
void Storage::Load() {
    _root = StorageDictionary(std::make_shared<StoredDictionary>());
    _loadedFile.clear();
    _loadedOlderCopy = false;
    const std::vector<VersionFile> files = ListSaveFiles(_path);
    for (auto file = files.rbegin(); file != files.rend(); ++file) {
        if (std::ranges::find(_damagedFiles, file->path) != _damagedFiles.end()) continue;
        // A file that holds a null, or has vanished since the listing, also gives a null pointer
        // and is marked damaged below.
        if (DictionaryPtr root = LoadDictionary(file->path).Value()) {
            _root = StorageDictionary(std::move(root));
            _lastGoodFile = _loadedFile = file->path;
            // An older version under a later name: every later save would go to a lower file, and never be loaded
            // again. What it holds is older than the name says, so the player is told as of a fall-back.
            if (Version() < file->version) {
                Log::Warning("{} holds version {} of the storage", file->path.filename().string(), Version());
                // If Data9 holds version 6, the root goes on as 9, and the next version becomes
                // Data10 instead of Data7.
                _root.Set(VersionKey, file->version);
                _loadedOlderCopy = true;
            }
            return;
        }
        Log::Warning("Failed to load file! Will try to load a backup!");
        _damagedFiles.push_back(file->path);
    }
}

// Load replaces the root, so changes made to it since it was loaded are dropped. Repeated calls
// step down through the versions until none is left.
bool Storage::FallBack() {
    if (_loadedFile.empty()) return false;
    Log::Warning("Unable to use {}, will try to load a backup!", _loadedFile.string());
    _damagedFiles.push_back(_loadedFile);
    Load();
    return !_loadedFile.empty();
}

void Storage::SetAsideDamagedFiles() {
    // Emptying the list first keeps the loop independent of log listeners that call back in, and
    // means a failed rename is not tried again. Afterwards HasOnlyDamagedVersions() is false and
    // IsEarlierVersion() rests on _loadedOlderCopy alone, so both have to be asked before a save.
    for (const Path& file : std::exchange(_damagedFiles, {})) {
        try {
            const Path aside = Files().SetAside(file, DamagedPrefix);
            Log::Warning("The damaged {} is kept as {}", file.string(), aside.filename().string());
        } catch (const std::exception& failure) {
            Log::Warning("Unable to set aside {}: {}", file.string(), Failures::Describe(failure));
        }
    }
}

void Storage::Delete() {
    // Lowest first: a stop halfway must not bring back an older state.
    for (const VersionFile& file : ListSaveFiles(_path)) DeleteSaveFile(file.path);
}

void Storage::DeleteOldVersions(int keepExtra) {
    const std::vector<VersionFile> files = ListSaveFiles(_path);
    // Signed, so that few files give a negative surplus and the loop does not run. Of 16 files,
    // keepExtra 0 removes the lowest two, and -1 the lowest three.
    const std::ptrdiff_t surplus = std::ssize(files) - OldVersionCount - keepExtra;
    for (std::ptrdiff_t i = 0; i < surplus; ++i) {
        // When every later version is damaged, the lowest is all there is until the next write has succeeded.
        if (files[i].path != _lastGoodFile) DeleteSaveFile(files[i].path);
    }
}

Path Storage::FindSaveFile(bool& isNew) {
    const std::int64_t now = DateTime::UtcNow().Ticks();
    // An empty root has creation time 0 and therefore starts version 1 in Data1. The absolute
    // difference also starts a new version when the clock has been set back by a day or more.
    isNew = std::abs(now - CreationTimestamp().Ticks()) >= TimestampGranularity;
    if (isNew) {
        // The limit comes before the addition, so a version at INT64_MAX stays there instead of
        // overflowing.
        _root.Set(VersionKey, std::min(Version(), INT64_MAX - 1) + 1);
        _root.Set(CreationTimestampKey, now);
    }
    _root.Set(UpdateTimestampKey, now);
    // Has to match what ListSaveFiles parses, where a name without a number is version 0.
    return _path / (std::string(DataFilename) + (Version() == 0 ? "" : std::to_string(Version())));
}

std::int64_t Storage::Bookkeeping(std::string_view key) const {
    const StoredValue* value = _root.InternalDictionary()->Find(key);
    return value ? StoredConversion::FromStored<std::int64_t>(*value).value_or(0) : 0;
}

DateTime Storage::Timestamp(std::string_view key) const {
    const std::int64_t ticks = Bookkeeping(key);
    // Ticks outside DateTime's range count as 0, which makes FindSaveFile start a new version.
    return DateTime(ticks >= 0 && ticks <= DateTime::MaxTicks ? ticks : 0, DateTimeKind::Utc);
}

} // namespace KORVA
} // namespace Mevo
