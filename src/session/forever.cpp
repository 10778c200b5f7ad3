#include "session/forever.h"

#include "services/device/identifiers.h"
#include "services/server/game_server.h"

namespace Mevo {

namespace {

constexpr std::string_view SettingsKey = "Settings";
constexpr std::string_view GameServerKey = "GameServer";
constexpr std::string_view AnalyticsUserIdKey = "UserIdSentToFirebase";

} // namespace

Forever::Forever(StorageDictionary storage)
    : _storage(storage.RequireUnlessNew({SettingsKey, GameServerKey, AnalyticsUserIdKey})),
      _gameServer(std::make_unique<Mevo::GameServer>(storage.GetStorageDict(GameServerKey))),
      _settings(storage.GetStorageDict(SettingsKey)),
      _analyticsUserId(storage.Get<std::string>(AnalyticsUserIdKey)) {
    if (_analyticsUserId.empty()) _analyticsUserId = _gameServer->OskelServer().User().Key;
    if (_analyticsUserId.empty()) _analyticsUserId = InstallId::UniqueInstallId();
}

Forever::~Forever() = default;

StorageDictionary Forever::Serialize() {
    _storage.Set(SettingsKey, _settings);
    _storage.Set(GameServerKey, _gameServer);
    _storage.Set(AnalyticsUserIdKey, _analyticsUserId);
    return _storage;
}

const std::string& Forever::FriendCode() const {
    return _gameServer->OskelServer().User().Key;
}

} // namespace Mevo
