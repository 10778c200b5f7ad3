#include "session/dravona.h"

#include "engine/routines/routine_runner.h"
#include "monetisation/catalogue/iap_catalog.h"
#include "persistence/migrations/migrator.h"
#include "persistence/storage/storage.h"
#include "properties/properties.h"
#include "services/analytics/analytics.h"
#include "services/server/game_server.h"
#include "session/game.h"

namespace Mevo {

namespace {

constexpr std::string_view ForeverRootKey = "root1";
constexpr std::string_view GameRootKey = "root2";
constexpr std::string_view PropertiesVersionKey = "PropertiesVersion";
constexpr int CurrentPropertiesVersion = 0;

StorageDictionary GameRoot() {
    return Storage::Get(StorageLifecycle::Game)->GetDictionary(GameRootKey);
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

} // namespace

Dravona::Dravona() {
    ProtectingTheSave([this] {
        MevoMigrator::Migrator::Migrate();
        _forever =
            std::make_unique<Mevo::Forever>(Storage::Get(StorageLifecycle::Forever)->GetDictionary(ForeverRootKey));
        _catalog = std::make_unique<IAPCatalog>(PricePointsDownloader(*this));
    });
    if (HasStoredGame()) LoadGame();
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
        _props = std::make_unique<Properties>(_forever->GameServer().OverridenGameProperties(),
                                              ResolveCurrentPropertiesVersion());
        _game = std::make_unique<Mevo::Game>(*_props, *_forever,
                                             HasStoredGame() ? std::optional(GameRoot()) : std::nullopt);
    });
}

void Dravona::SaveAll() {
    Storage::Get(StorageLifecycle::Forever)->Root().Set(ForeverRootKey, _forever);
    if (_game) Storage::Get(StorageLifecycle::Game)->Root().Set(GameRootKey, _game);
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
