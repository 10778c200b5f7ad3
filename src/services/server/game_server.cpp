#include "services/server/game_server.h"

#include "persistence/storage/stored_field.h"

namespace Mevo {

namespace {

TextMap Merged(TextMap base, const TextMap& winning) {
    for (const auto& [key, value] : winning) base.Set(key, value);
    return base;
}

} // namespace

struct GameServer::Saved {
    static constexpr auto Oskel = Built(&GameServer::_oskelServer, "OskelServer");
    static constexpr FieldList Fields{Oskel};
};

GameServer::GameServer(StorageDictionary storage)
    : _storage(Saved::Fields.RequireUnlessNew(storage)), _oskelServer(Saved::Oskel.In(storage)) {}

StorageDictionary GameServer::Serialize() {
    Saved::Fields.Write(_storage, *this);
    return _storage;
}

Routine GameServer::SyncWithServer(TextMap statistics) {
    co_await _oskelServer.SyncWithServer(std::move(statistics));
    co_await _remoteConfigServer.RegisterWithServer();
    ServerSyncEvent.Raise(LastSyncSuccess());
}

bool GameServer::LastSyncSuccess() const {
    return _oskelServer.LastSyncSuccess() && _remoteConfigServer.LastSyncSuccess();
}

TextMap GameServer::Properties() const {
    return Merged(_oskelServer.Properties(), _remoteConfigServer.Properties());
}

TextMap GameServer::OverridenGameProperties() const {
    return Merged(_oskelServer.OverridenGameProperties(), _remoteConfigServer.OverridenGameProperties());
}

} // namespace Mevo
