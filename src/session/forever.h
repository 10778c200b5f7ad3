// The saved state that outlives any one city.
#pragma once

#include "game/settings/settings.h"

namespace Mevo {

class GameServer;

class Forever final : public ICanSerialize {
public:
    explicit Forever(StorageDictionary storage = {});
    ~Forever() override;
    StorageDictionary Serialize() override;

    Mevo::Settings& Settings() { return _settings; }
    Mevo::GameServer& GameServer() const { return *_gameServer; }
    /// The game server's name for the player, which friends type in; empty until the server has registered them.
    const std::string& FriendCode() const;
    /// The user id that analytics is given.
    const std::string& AnalyticsUserId() const { return _analyticsUserId; }

private:
    struct Saved;

    StorageDictionary _storage;
    std::unique_ptr<Mevo::GameServer> _gameServer;
    Mevo::Settings _settings;
    std::string _analyticsUserId;
};

} // namespace Mevo
