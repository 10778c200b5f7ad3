// The game's persistent state: one root dictionary per lifecycle, each kept as versioned files in a folder of its own.
//
// A storage rewrites the same file for a day and then starts the next version. The last fourteen versions are kept, so
// that a damaged file costs a day at most. Failures to load or save are logged and never thrown.
#pragma once

#include "engine/events/event.h"
#include "persistence/format/failures.h"
#include "persistence/format/save_format.h"
#include "persistence/storage/storage_dictionary.h"
#include "persistence/storage/storage_warning.h"

#include <exception>
#include <filesystem>
#include <span>

namespace Mevo {
inline namespace KORVA {

enum class StorageLifecycle {
    Forever = 0,
    Player = 1,
    Game = 2,
    Session = 3, // kept in memory only
    Purchases = 4,
};

class Storage {
public:
    using CaughtException = SaveFormat::CaughtException;
    using Path = std::filesystem::path;

    static constexpr std::string_view RootFolder = "Storage";
    static constexpr std::string_view GameFolder = "Game";
    static constexpr std::string_view PurchasesFolder = "P";
    static constexpr std::string_view DataFilename = "Data";
    static constexpr int OldVersionCount = 14;
    static constexpr std::int64_t TimestampGranularity = TimeSpan::TicksPerDay;
    static constexpr std::string_view CreationTimestampKey = "~Creation~";
    static constexpr std::string_view UpdateTimestampKey = "~Update~";
    static constexpr std::string_view VersionKey = "~Version~";
    /// Where the Forever storage keeps the lifetime data, and the Game storage the town.
    static constexpr std::string_view ForeverRootKey = "root1";
    static constexpr std::string_view GameRootKey = "root2";
    /// Put in front of the name of a version that could not be used. Such a file is no version any more: it is never
    /// loaded, rotated away or written over.
    static constexpr std::string_view DamagedPrefix = "Damaged_";

    /// The lifecycle's storage, loaded on first use. Null only for a negative value.
    static std::shared_ptr<Storage> Get(StorageLifecycle lifecycle);

    /// Writes every loaded storage; when all of them are written, the warning goes back to None.
    static void SaveAll();
    static void SaveLifecycle(StorageLifecycle lifecycle);
    /// True when every file was written.
    static bool Save(std::span<const std::shared_ptr<Storage>> storages);

    /// For whoever finds that what was loaded cannot be used: leaves the files as they are, whoever asks for a save,
    /// until ClearStorageCache() has dropped what is in memory.
    static void SuspendSaving();
    /// For whoever has replaced what could not be used by what can.
    static void ResumeSaving();

    /// Sets the damaged versions of the saved game aside, deletes the others and raises NewGameEvent.
    static void NewGame();
    static Event<>& NewGameEvent();
    static void NewSession();
    /// Drops every storage with its unsaved changes.
    static void ClearStorageCache();
    /// As ClearStorageCache(), once the damaged versions of every storage have been set aside.
    static void StartOver();

    /// A Game storage that is already loaded stays in the previous player's folder.
    static void ChangePlayer(std::string_view player, bool deleteOld);
    static const std::string& CurrentPlayer();
    static bool HasStorageForPlayer(std::string_view player);

    static KORVA::StorageWarning StorageWarning();
    static KORVA::StorageWarning GetStorageWarning(const std::exception& exception);
    static bool ExceptionMeansFullDisk(const std::exception& exception);

    /// Replaces one file, or leaves it as it was and records the failure's warning.
    static Failures::Outcome<> SaveDictionary(const DictionaryPtr& dictionary, const Path& filePath);
    /// Null when the file is missing or holds a null; failed, with the error logged, when it cannot be read or holds no
    /// dictionary.
    static Failures::Outcome<DictionaryPtr> LoadDictionary(const Path& filePath);

    /// Compares a text such as "1.2.3f4". A text of another shape counts as recent enough.
    static bool EngineVersionIsAtLeast(std::string_view version, int major, int minor, int revision, int patch);

    /// The dictionary's bytes as Base64 text, and back.
    static std::string DictToString(const DictionaryPtr& dictionary);
    static DictionaryPtr StringToDict(std::string_view text);

    /// Whether the value has a stored kind as it is, without conversion.
    template <class T>
    static bool VerifyType(const T& value, bool throwException = false) {
        if constexpr (std::constructible_from<StoredValue, const T&>) {
            return true;
        } else {
            if (!throwException) return false;
            const std::string type = TypeNameOf(typeid(T));
            std::string text;
            if constexpr (std::is_enum_v<T>) {
                text = std::to_string(static_cast<std::int64_t>(value));
            } else {
                text = type;
            }
            throw std::invalid_argument("Value " + text + " of type " + type + " is not a storable type.");
        }
    }

    /// Deep copies; null gives null.
    static StoredValue CloneObject(const StoredValue& value);
    static DictionaryPtr CloneDictionary(const DictionaryPtr& dictionary);
    static ListPtr CloneList(const ListPtr& list);
    static ArrayPtr CloneArray(const ArrayPtr& array);
    static StoredValue CloneIStorable(const StorablePtr& storable);

    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    StorageLifecycle Lifecycle() const { return _lifecycle; }
    /// The root itself: what is set in it goes out with the next save.
    StorageDictionary Root();
    /// The dictionary under a key of the root, put there first when there is none.
    StorageDictionary GetDictionary(std::string_view key);

    /// When the current version was started.
    DateTime CreationTimestamp() const;
    DateTime UpdateTimestamp() const;
    std::int64_t Version() const;

    /// For whoever finds that the root cannot be used: the version loaded counts as damaged, and the newest older one
    /// that can be read is loaded in its place. False when there is none; the root is then empty.
    bool FallBack();
    /// The root was read from a version, rather than started empty.
    bool IsLoaded() const { return !_loadedFile.empty(); }
    /// There are versions, and not one of them could be loaded.
    bool HasOnlyDamagedVersions() const { return _loadedFile.empty() && !_damagedFiles.empty(); }
    /// A newer version was passed over for the one loaded, or the file loaded holds an older version than its name
    /// says, as one copied over a later one does.
    bool IsEarlierVersion() const { return !_loadedFile.empty() && (!_damagedFiles.empty() || _loadedOlderCopy); }

    /// Raised before the root is handed out or saved, so that state held elsewhere can be written into it first.
    Event<> OnSync;

private:
    explicit Storage(StorageLifecycle lifecycle);

    void Load();
    /// Renames the damaged versions before anything is written to the folder.
    void SetAsideDamagedFiles();
    void Delete();
    void DeleteOldVersions(int keepExtra);
    Path FindSaveFile(bool& isNew);
    std::int64_t Bookkeeping(std::string_view key) const;
    DateTime Timestamp(std::string_view key) const;

    StorageLifecycle _lifecycle;
    Path _path; // relative to the data folder; empty for Session
    StorageDictionary _root;
    Path _lastGoodFile; // the one last loaded or written
    Path _loadedFile;   // empty when nothing was loaded
    bool _loadedOlderCopy = false;
    std::vector<Path> _damagedFiles;
};

} // namespace KORVA
} // namespace Mevo
