// The bridge to the remote-configuration and event-analytics service. It keeps nothing in the save.
#pragma once

#include "persistence/storage/storage_warning.h"
#include "services/server/i_game_server.h"

namespace Mevo {

class RemoteConfigServer final : public IGameServer {
public:
    static constexpr bool IsAvailableOnPlatform = true;

    /// Starts the service; it may be run again. After a failed start every sync fails.
    static Routine InitApp();
    static bool IsAvailable();
    static bool IsAnalyticsEnabled();
    /// Why the start failed, where the storage was the cause.
    static StorageWarning AppStorageWarning();

    /// Takes the values that the service already holds.
    RemoteConfigServer();

    /// Fetches the configuration; the statistics are not used.
    Routine SyncWithServer(TextMap statistics) override;
    bool LastSyncSuccess() const override { return _lastSyncSuccess; }
    TextMap Properties() const override { return _properties; }
    /// "property_game_startCash" overrides "game.startCash": the last underscore stands for the dot.
    TextMap OverridenGameProperties() const override;

private:
    bool ParseProperties();

    TextMap _properties;
    bool _lastSyncSuccess = false;
};

} // namespace Mevo
