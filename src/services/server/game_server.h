// The one server that the game sees: the maker's game server, then the remote configuration, which wins over it.
#pragma once

#include "services/server/oskel_server.h"
#include "services/server/remote_config_server.h"

namespace Mevo {

class GameServer final : public IGameServer, public ICanSerialize {
public:
    explicit GameServer(StorageDictionary storage = {});
    StorageDictionary Serialize() override;

    Mevo::OskelServer& OskelServer() { return _oskelServer; }
    const Mevo::OskelServer& OskelServer() const { return _oskelServer; }
    Mevo::RemoteConfigServer& RemoteConfigServer() { return _remoteConfigServer; }

    Routine SyncWithServer(TextMap statistics) override;
    /// Whether both succeeded.
    bool LastSyncSuccess() const override;
    TextMap Properties() const override;
    TextMap OverridenGameProperties() const override;

private:
    struct Saved;

    StorageDictionary _storage;
    Mevo::OskelServer _oskelServer;
    Mevo::RemoteConfigServer _remoteConfigServer;
};

} // namespace Mevo
