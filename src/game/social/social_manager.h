// Subscribes the player to the newsletter and redeems gift codes and friend codes.
#pragma once

#include "engine/events/event.h"
#include "values/currencies.h"

namespace Mevo {

class Balance;
class GameServer;
struct WWWResult;

enum class RedeemGiftResult {
    Success = 0,
    Error = 1,
    FriendcodeUsed = 2,
    GiftcodeUsed = 3,
    FriendcodeLimit = 4,
    GiftcodeExpired = 5,
    UnknownCode = 6,
};

class SocialManager final : public Receiver {
public:
    SocialManager(GameServer& gameServer, Balance& balance) : _gameServer(gameServer), _balance(balance) {}

    /// False, without a request or an event, when it is no address.
    bool RegisterNewsletter(const std::string& emailaddress);
    /// The gift is credited when the answer comes.
    bool RedeemGiftCode(const std::string& code);

    static bool IsValidEmail(std::string_view text) { return text.find('@') != text.npos; }
    static Currencies GiftToCurrency(std::string_view value);

    /// The address, and whether it was registered.
    Event<const std::string&, bool> NewsletterRegistrationResultEvent;
    /// The code, what came of it, and the gift.
    Event<const std::string&, RedeemGiftResult, const Currencies&> RedeemGiftResultEvent;

private:
    void OnGiftCodeAnswer(const std::string& code, const WWWResult& answer);

    GameServer& _gameServer;
    Balance& _balance;
};

} // namespace Mevo
