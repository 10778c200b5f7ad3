#include "services/server/game_server.h"

namespace Mevo {

namespace {

TextMap Merged(TextMap base, const TextMap& winning) {
    for (const auto& [key, value] : winning) base.Set(key, value);
    return base;
}

} // namespace

GameServer::GameServer(StorageDictionary storage)
    : _storage(storage), _oskelServer(storage.GetStorageDict(OskelServerKey)) {}

StorageDictionary GameServer::Serialize() {
    _storage.Set(OskelServerKey, _oskelServer);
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
