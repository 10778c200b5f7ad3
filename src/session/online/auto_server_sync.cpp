/*
 * Keeps a cycle going through the server's event: a wait ends in Sync, and each ServerSyncEvent
 * starts the next wait, 300 seconds after a success and 60 after a failure. Init subscribes and
 * Deinit undoes it.
 */
#include "session/online/auto_server_sync.h"

#include "services/server/game_server.h"
#include "session/game.h"

namespace Mevo {

void AutoServerSync::Init(GameServer& gameServer, Game& game) {
    Deinit();
    _gameServer = &gameServer;
    _game = &game;
    gameServer.ServerSyncEvent.Subscribe(this, &AutoServerSync::OnServerSync);
    game.Balance().XPLevel().LevelChangedEvent.Subscribe(this, &AutoServerSync::OnLevelChanged);
    // Stands in for a successful sync, to start the first wait.
    OnServerSync(true);
}

void AutoServerSync::Deinit() {
    std::exchange(_waitRoutine, {}).Stop();
    if (_gameServer) _gameServer->ServerSyncEvent.UnsubscribeAll(this);
    if (_game) _game->Balance().XPLevel().LevelChangedEvent.UnsubscribeAll(this);
    _gameServer = nullptr;
    _game = nullptr;
}

void AutoServerSync::OnServerSync(bool success) {
    // Replacing the wait keeps a single timer when a level rise has synced in between.
    _waitRoutine.Stop();
    _waitRoutine = StartRoutine(WaitAndSync(success ? NormalWaitTime : FailingWaitTime));
}

void AutoServerSync::OnLevelChanged(std::int64_t oldLevel, std::int64_t newLevel) {
    if (newLevel > oldLevel) StartRoutine(Sync());
}

Routine AutoServerSync::WaitAndSync(float seconds) {
    co_await RealSeconds(seconds);
    // Clears its own handle first; otherwise an OnServerSync during Sync would stop the routine
    // that is still awaiting it.
    _waitRoutine = {};
    co_await Sync();
}

Routine AutoServerSync::Sync() {
    if (_game) co_await _gameServer->SyncWithServer(_game->CollectExtendedGameStats());
}

} // namespace Mevo
