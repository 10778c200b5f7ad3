#include "session/dravona.h"

#include "engine/routines/routine_runner.h"
#include "monetisation/catalogue/iap_catalog.h"
#include "persistence/migrations/migrator.h"
#include "persistence/storage/storage.h"
#include "properties/properties.h"
#include "services/analytics/analytics.h"
#include "services/device/identifiers.h"
#include "services/server/game_server.h"
#include "session/game.h"

#include "engine/engine.h"
#include "engine/log/log.h"
#include "persistence/format/failures.h"

#include <fmt/format.h>

namespace Mevo {

namespace {

constexpr std::string_view PropertiesVersionKey = "PropertiesVersion";
constexpr int CurrentPropertiesVersion = 0;
/// What the models may copy of the texts that the files repeat: a real town copies a few kilobytes.
constexpr std::size_t CopiedTextBytes = 64 << 20;

StorageDictionary GameRoot() {
    return Storage::Get(StorageLifecycle::Game)->GetDictionary(Storage::GameRootKey);
}

// The balance's version alone is left by a start that never got as far as saving a city.
bool HasStoredGame() {
    const StorageDictionary root = GameRoot();
    return root.InternalDictionary()->size() > (root.Contains(PropertiesVersionKey) ? 1u : 0u);
}

IAPCatalog::Downloader PricePointsDownloader(const Dravona& dravona) {
    if (!WebClient::IsConfigured()) return {};
    return [&dravona](const IAPCatalog::DownloadCallback& callback) {
        WebClient::DownloadPricePoints(
            dravona.Forever().GameServer().OskelServer().User(), dravona.Game().CollectGameStats(),
            [callback](const WWWResult& result) { callback(result.Success, result.Response); });
    };
}

template <class Load>
void ProtectingTheSave(Load load) {
    try {
        load();
    } catch (...) {
        Storage::SuspendSaving();
        throw;
    }
}

// What a root may hold before the first city or the first lifetime data is written into it.
bool HoldsOnlyWhatPrecedesTheData(const StoredDictionary& root) {
    constexpr std::array<std::string_view, 5> Early{Storage::VersionKey, Storage::CreationTimestampKey,
                                                    Storage::UpdateTimestampKey, InstallId::StorageKey,
                                                    MevoMigrator::Migrator::MigrationVersionKey};
    return std::ranges::all_of(root,
                               [&](const auto& entry) { return std::ranges::find(Early, entry.first) != Early.end(); });
}

/// A key of another kind, null included, would be replaced by an empty dictionary, and the town with it. A version
/// that holds more than what precedes the data, and not the key, has had the key's name damaged.
void RequireDictionary(StorageLifecycle lifecycle, std::string_view key) {
    const std::shared_ptr<Storage> storage = Storage::Get(lifecycle);
    const StoredDictionary& root = *storage->Root().InternalDictionary();
    const StoredValue* value = root.Find(key);
    if (!value && storage->IsLoaded() && !HoldsOnlyWhatPrecedesTheData(root)) {
        throw MissingKeyError(fmt::format("The stored {} has no \"{}\"", int(lifecycle), key));
    }
    if (value && !value->As<DictionaryPtr>()) {
        StoredConversion::ThrowInvalidCast(*value, "dictionary under \"" + std::string(key) + "\"");
    }
}

/// What the player has lost when not one version of the storage can be used: the town, or only what outlives it.
UnloadableSave LostWith(StorageLifecycle lifecycle) {
    if (lifecycle == StorageLifecycle::Game || !Storage::Get(StorageLifecycle::Game)->IsLoaded()) {
        return UnloadableSave::Town;
    }
    return UnloadableSave::LifetimeData;
}

void RequireSomethingLoaded(StorageLifecycle lifecycle) {
    if (Storage::Get(lifecycle)->HasOnlyDamagedVersions()) {
        throw UnloadableSaveError(LostWith(lifecycle),
                                  fmt::format("Not one version of the storage {} can be loaded", int(lifecycle)));
    }
}

bool LoadedAnEarlierVersion() {
    return Storage::Get(StorageLifecycle::Forever)->IsEarlierVersion() ||
           Storage::Get(StorageLifecycle::Game)->IsEarlierVersion();
}

} // namespace

Dravona::Dravona() {
    const StorageDictionary::CopiedTextBudget copiedTexts(CopiedTextBytes);
    // Each failure is blamed on the storage whose data was being read, which then falls back to an older version.
    StorageLifecycle suspect = StorageLifecycle::Game;
    for (;;) {
        try {
            // What this version repeats is told before any word of its failure.
            const Log::Repeats repeats("the town");
            Build(suspect);
            break;
        } catch (const UnloadableSaveError&) {
            Storage::SuspendSaving();
            throw;
        } catch (const QuitRequestedError&) {
            // Half a town is no reason to doubt the file, and must never be saved over it.
            Storage::SuspendSaving();
            throw;
        } catch (const MevoMigrator::NewerVersionError& failure) {
            // Not damage: an older version restored in its place would be saved over it.
            Storage::SuspendSaving();
            throw UnloadableSaveError(UnloadableSave::LaterVersion, failure.what());
        } catch (const std::exception& failure) {
            Log::Warning("The stored {} cannot be loaded: {}", suspect == StorageLifecycle::Game ? "game" : "data",
                         Failures::Describe(failure));
            ReleaseGame();
            _props.reset();
            _catalog.reset();
            _forever.reset();
            if (!Storage::Get(suspect)->FallBack()) {
                Storage::SuspendSaving();
                throw UnloadableSaveError(LostWith(suspect), Failures::Describe(failure));
            }
            // What the failed attempt left in memory has been dropped with the version it came from.
            Storage::ResumeSaving();
            _fellBack = true;
        }
    }

    const std::shared_ptr<Storage> game = Storage::Get(StorageLifecycle::Game);
    const std::shared_ptr<Storage> forever = Storage::Get(StorageLifecycle::Forever);
    if (game->IsEarlierVersion()) {
        _restoredSave = RestoredSave{.savedAt = game->UpdateTimestamp(), .town = true};
    } else if (forever->IsEarlierVersion()) {
        _restoredSave = RestoredSave{.savedAt = forever->UpdateTimestamp(), .town = false};
    }
}

void Dravona::Build(StorageLifecycle& suspect) {
    for (const StorageLifecycle lifecycle : {StorageLifecycle::Forever, StorageLifecycle::Game}) {
        RequireSomethingLoaded(lifecycle);
    }
    ProtectingTheSave([&] {
        // Before the migration, whose steps would put an empty dictionary in the place of either root.
        suspect = StorageLifecycle::Forever;
        RequireDictionary(StorageLifecycle::Forever, Storage::ForeverRootKey);
        suspect = StorageLifecycle::Game;
        RequireDictionary(StorageLifecycle::Game, Storage::GameRootKey);
        try {
            // The stored migration version says nothing of an older version loaded beside it.
            MevoMigrator::Migrator::Migrate(_fellBack || LoadedAnEarlierVersion());
        } catch (const MevoMigrator::CorruptedVersionError&) {
            suspect = StorageLifecycle::Forever;
            throw;
        }
        suspect = StorageLifecycle::Forever;
        _forever = std::make_unique<Mevo::Forever>(
            Storage::Get(StorageLifecycle::Forever)->GetDictionary(Storage::ForeverRootKey));
        suspect = StorageLifecycle::Purchases;
        _catalog = std::make_unique<IAPCatalog>(PricePointsDownloader(*this));
        suspect = StorageLifecycle::Game;
    });
    if (HasStoredGame()) LoadGame();
}

std::optional<RestoredSave> Dravona::TakeRestoredSave() {
    return std::exchange(_restoredSave, std::nullopt);
}

Dravona::~Dravona() {
    ReleaseGame();
}

int Dravona::ResolveCurrentPropertiesVersion() {
    StorageDictionary root = GameRoot();
    if (!root.Contains(PropertiesVersionKey)) root.Set(PropertiesVersionKey, CurrentPropertiesVersion);
    return root.Get<int>(PropertiesVersionKey);
}

void Dravona::LoadGame() {
    const Log::Repeats repeats("the town");
    ReleaseGame();
    BuildGame();
    Analytics::SetUserID(_forever->AnalyticsUserId());
}

void Dravona::NewGame() {
    ReleaseGame();
    Storage::NewGame();
    BuildGame();
}

void Dravona::BuildGame() {
    ProtectingTheSave([this] {
        _props.reset(); // so that the balance it held may be handed out again
        _props =
            Properties::Shared(_forever->GameServer().OverridenGameProperties(), ResolveCurrentPropertiesVersion());
        _game = std::make_unique<Mevo::Game>(*_props, *_forever,
                                             HasStoredGame() ? std::optional(GameRoot()) : std::nullopt);
    });
}

void Dravona::SaveAll() {
    Storage::Get(StorageLifecycle::Forever)->Root().Set(Storage::ForeverRootKey, _forever);
    if (_game) Storage::Get(StorageLifecycle::Game)->Root().Set(Storage::GameRootKey, _game);
    Storage::SaveAll();
    SavedAllEvent.Raise();
}

void Dravona::ReleaseGame() {
    _game.reset();
}

void Dravona::Release() {
    RoutineRunner::Instance().Release();
    ReleaseGame();
}

} // namespace Mevo
