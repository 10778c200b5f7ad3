/*
 * Restores and writes the state that is kept across cities. The constructor passes the dictionary
 * through its field list, builds the two models from their own parts of it and reads the analytics
 * id last. Serialize writes the members back into that same dictionary.
 */
#include "session/forever.h"

#include "persistence/storage/stored_field.h"
#include "services/device/identifiers.h"
#include "services/server/game_server.h"

namespace Mevo {

struct Forever::Saved {
    static constexpr auto Settings = Built(&Forever::_settings, "Settings");
    static constexpr auto GameServer = Built(&Forever::_gameServer, "GameServer");
    static constexpr FieldList Fields{Settings, GameServer, Field(&Forever::_analyticsUserId, "UserIdSentToFirebase")};
};

// Every save holds all three; an empty dictionary is a new player's.
Forever::Forever(StorageDictionary storage)
    : _storage(Saved::Fields.RequireUnlessNew(storage)),
      _gameServer(std::make_unique<Mevo::GameServer>(Saved::GameServer.In(storage))),
      _settings(Saved::Settings.In(storage)) {
    Saved::Fields.Read(storage, *this);
    // The server's key comes first and the install id second. Whichever is chosen goes into the
    // next save, so a key that arrives later does not replace it.
    if (_analyticsUserId.empty()) _analyticsUserId = _gameServer->OskelServer().User().Key;
    if (_analyticsUserId.empty()) _analyticsUserId = InstallId::UniqueInstallId();
}

Forever::~Forever() = default;

StorageDictionary Forever::Serialize() {
    Saved::Fields.Write(_storage, *this);
    return _storage;
}

const std::string& Forever::FriendCode() const {
    return _gameServer->OskelServer().User().Key;
}

} // namespace Mevo
