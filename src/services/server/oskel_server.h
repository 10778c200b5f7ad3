// The client of the maker's game server: registers the player, sends statistics and keeps what was answered.
#pragma once

#include "services/server/i_game_server.h"
#include "services/server/rating_manager.h"
#include "services/server/server_gifts.h"

namespace Mevo {

class OskelServer final : public IGameServer, public ICanSerialize {
public:
    /// The preferences under which the identity is kept for crash reports.
    static constexpr const char* UserIdPreference = "UserId";
    static constexpr const char* UserKeyPreference = "UserKey";
    /// A reply is saved whole, so a longer one is refused.
    static constexpr std::size_t MaxReplySize = std::size_t{256} << 10;
    /// A friend code is the server's key, shown on the welcome screen and in the settings in every language, and typed
    /// by a friend; like the id, it has room for a UUID.
    static constexpr std::size_t MaxFriendCodeLength = 40;
    /// The user's id and group are sent back and reported, never shown; there is room for a UUID.
    static constexpr std::size_t MaxIdentityLength = 40;
    /// More than the balance has values, so that a server may change every one of them.
    static constexpr std::size_t MaxOverrides = 4096;

    explicit OskelServer(StorageDictionary storage = {});
    StorageDictionary Serialize() override;

    /// The key is also the player's friend code.
    const IUserData& User() const { return _user; }
    ServerGifts& Gifts() { return _gifts; }
    Mevo::RatingManager& RatingManager() { return _ratingManager; }
    DateTime LastUpdatedAt() const { return _lastUpdatedAt; }
    int CheaterFlag() const { return _cheaterFlag; }
    const std::string& ABGroup() const { return _abGroup; }

    /// Without a game-services address it fails at once, silently.
    Routine SyncWithServer(TextMap statistics) override;
    bool LastSyncSuccess() const override { return _lastSyncSuccess; }
    /// Every pair of the last accepted reply.
    TextMap Properties() const override { return _properties; }
    TextMap OverridenGameProperties() const override;

    /// False, with nothing changed, for a failure or a reply without an identity.
    bool ApplyReply(const WWWResult& result);
    /// Reads one "key=value" from each line.
    static TextMap StringToDictionary(std::string_view text);

private:
    struct Saved;

    void UpdateUserData();
    void UpdateUserProps(const TextMap& reply);

    StorageDictionary _storage;
    TextMap _properties;
    UserData _user;
    ServerGifts _gifts;
    Mevo::RatingManager _ratingManager;
    DateTime _lastUpdatedAt;
    int _cheaterFlag = -1;
    std::string _abGroup;
    bool _lastSyncSuccess = false;
};

} // namespace Mevo
