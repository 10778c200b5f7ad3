// What the game server, the remote configuration and the facade in front of both have in common.
#pragma once

#include "engine/events/event.h"
#include "engine/scene/routine.h"
#include "services/web/web_client.h"

namespace Mevo {

using GameServerSyncHandler = Delegate<void(bool success)>;

/// A server must outlive the routines that it hands out.
class IGameServer {
public:
    virtual ~IGameServer() = default;

    /// A sync without statistics.
    Routine RegisterWithServer() { return SyncWithServer({}); }
    /// Takes the game's extended statistics, and ends by raising ServerSyncEvent.
    virtual Routine SyncWithServer(TextMap statistics) = 0;

    virtual bool LastSyncSuccess() const = 0;
    virtual TextMap Properties() const = 0;
    /// Overrides of the balance, by full key.
    virtual TextMap OverridenGameProperties() const = 0;

    Event<bool> ServerSyncEvent;
};

} // namespace Mevo
