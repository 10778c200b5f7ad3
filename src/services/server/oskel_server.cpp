#include "services/server/oskel_server.h"

#include "core/text/parsing_utils.h"
#include "core/text/strings.h"
#include "core/text/utf8.h"
#include "engine/files/preferences.h"
#include "engine/log/log.h"
#include "persistence/storage/stored_field.h"
#include "services/analytics/analytics.h"

#include <fmt/format.h>

#include <cstdint>

namespace Mevo {

namespace {

// These two name the same thing in the save and in a reply.
constexpr std::string_view CheaterKey = "cheater_value";
constexpr std::string_view ABGroupKey = "abgroup";

constexpr std::string_view UserIdKey = "userId";
constexpr std::string_view UserKeyKey = "userKey";
constexpr std::string_view OverridePrefix = "property.";

/// Tells keys apart in the log without giving away the credential itself.
std::string Fingerprint(std::string_view key) {
    std::uint32_t hash = 2166136261u;
    for (const char c : key) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return fmt::format("#{:08x}", hash);
}

bool HasIdentity(const TextMap& pairs) {
    return pairs.Contains(UserIdKey) && pairs.Contains(UserKeyKey);
}

/// Why the identity, or with `group` also the group that is reported with it, cannot be used, or empty.
std::string IdentityRefusal(const TextMap& reply, bool group) {
    for (const std::string_view key : {UserIdKey, UserKeyKey, group ? ABGroupKey : UserKeyKey}) {
        const std::string* text = reply.Find(key);
        const std::size_t length = text ? Utf8::Decode(*text).size() : 0;
        const std::size_t most = key == UserKeyKey ? OskelServer::MaxFriendCodeLength : OskelServer::MaxIdentityLength;
        if (length > most) return fmt::format("its {} is {} characters long, more than {}", key, length, most);
    }
    return {};
}

bool IsOverride(const std::string& key, const std::string&) {
    return key.starts_with(OverridePrefix);
}

/// Why the overrides cannot be used, or empty.
std::string OverridesRefusal(const TextMap& reply) {
    const auto overrides =
        std::size_t(std::ranges::count_if(reply, [](const auto& pair) { return IsOverride(pair.first, pair.second); }));
    if (overrides <= OskelServer::MaxOverrides) return {};
    return fmt::format("it changes {} values of the balance, more than {}", overrides, OskelServer::MaxOverrides);
}

} // namespace

// The flag and the group are whatever the server last said.
struct OskelServer::Saved {
    static constexpr auto Gifts = Built(&OskelServer::_gifts, "gifts");
    static constexpr auto Rating = Built(&OskelServer::_ratingManager, "RatingManager");
    static constexpr FieldList Fields{Field(&OskelServer::_properties, "data"),
                                      Field(&OskelServer::_lastUpdatedAt, "time"),
                                      Gifts,
                                      Rating,
                                      Field(&OskelServer::_cheaterFlag, CheaterKey, -1),
                                      Field(&OskelServer::_abGroup, ABGroupKey, "notset")};
};

OskelServer::OskelServer(StorageDictionary storage)
    : _storage(storage), _gifts(Saved::Gifts.In(storage)), _ratingManager(Saved::Rating.In(storage)) {
    Saved::Fields.Restore(storage, *this);
    // What a damaged file or an older version kept would otherwise be shown, sent and read again at every start.
    if (const std::string refusal = IdentityRefusal(_properties, false); !refusal.empty()) {
        Log::Warning("Server Sync: The stored identity cannot be used, since {}; a new one is asked for.", refusal);
        _properties.Remove(UserIdKey);
        _properties.Remove(UserKeyKey);
    }
    if (const std::string refusal = OverridesRefusal(_properties); !refusal.empty()) {
        Log::Warning("Server Sync: The stored changes to the balance cannot be used, since {}.", refusal);
        _properties.RemoveIf(IsOverride);
    }
    if (HasIdentity(_properties)) UpdateUserData();
}

StorageDictionary OskelServer::Serialize() {
    Saved::Fields.Write(_storage, *this);
    return _storage;
}

Routine OskelServer::SyncWithServer(TextMap statistics) {
    if (WebClient::IsConfigured()) {
        // Shared, because the answer still comes when this routine has been stopped.
        const auto answer = std::make_shared<std::optional<WWWResult>>();
        WebClient::DownloadUserProps(_user, statistics, [answer](const WWWResult& result) { *answer = result; });
        while (!*answer) co_await NextFrame();
        _lastSyncSuccess = ApplyReply(**answer);
    }
    ServerSyncEvent.Raise(_lastSyncSuccess);
}

bool OskelServer::ApplyReply(const WWWResult& result) {
    if (!result.Success || result.Response.size() > MaxReplySize) {
        Log::Warning("Server Sync: Bad server response message: {}", result.Response.substr(0, 1000));
        return false;
    }
    TextMap reply = StringToDictionary(Utf8::Sanitize(result.Response));
    if (!HasIdentity(reply)) {
        Log::Error("Server Sync: Server response is missing key values {} or {}", UserIdKey, UserKeyKey);
        return false;
    }
    // A reply is taken whole or not at all.
    std::string refusal = IdentityRefusal(reply, true);
    if (refusal.empty()) refusal = OverridesRefusal(reply);
    if (refusal.empty()) refusal = _gifts.Refusal(reply.At(UserIdKey), reply);
    if (!refusal.empty()) {
        Log::Warning("Server Sync: Refused the reply, since {}.", refusal);
        return false;
    }

    _properties = reply;
    UpdateUserData();
    _gifts.UpdateInbox(_user.Id, reply);
    _ratingManager.UpdateRatingQualification(reply);
    UpdateUserProps(reply);
    Log::Info("Server Sync: Got update from Oskel server for user: {}, {}", Fingerprint(_user.Key), _user.Id);
    return true;
}

TextMap OskelServer::StringToDictionary(std::string_view text) {
    TextMap pairs;
    for (const std::string_view line : Strings::Split(text, '\n')) {
        const std::size_t equals = line.find('=');
        if (equals == line.npos) continue;
        const std::string_view key = Strings::Trim(line.substr(0, equals));
        if (pairs.Contains(key)) Log::Warning("Result dictionary already contains key '{}'", key);
        pairs.Set(key, std::string(Strings::Trim(line.substr(equals + 1))));
    }
    return pairs;
}

TextMap OskelServer::OverridenGameProperties() const {
    TextMap overrides;
    for (const auto& [key, value] : _properties) {
        if (key.starts_with(OverridePrefix)) overrides.Set(Strings::Replace(key, OverridePrefix, ""), value);
    }
    return overrides;
}

void OskelServer::UpdateUserData() {
    _user = {_properties.At(UserIdKey), _properties.At(UserKeyKey)};
    Analytics::SetFriendCode(_user.Key);
    Preferences::SetString(UserIdPreference, _user.Id);
    Preferences::SetString(UserKeyPreference, _user.Key);
}

void OskelServer::UpdateUserProps(const TextMap& reply) {
    if (const std::string* group = reply.Find(ABGroupKey); group && !group->empty() && *group != _abGroup) {
        Analytics::SetAbGroup(*group);
        _abGroup = *group;
    }

    const std::string* text = reply.Find(CheaterKey);
    const std::optional<int> flag = text ? ParsingUtils::TryParseInt(*text) : std::nullopt;
    if (!flag || *flag == _cheaterFlag || (*flag == 0 && _cheaterFlag > 0)) return;
    Analytics::SetCheaterFlag(*flag);
    _cheaterFlag = *flag;
}

} // namespace Mevo
