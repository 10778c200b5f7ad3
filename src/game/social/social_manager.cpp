/*
 * Sends newsletter registrations and gift codes to the server and reports the outcomes through
 * events. The methods return before the outcome is known. An answer to a gift code is sorted into
 * a refusal, an unusable reply or a gift, and a gift is credited before the result is announced.
 */
#include "game/social/social_manager.h"

#include "engine/log/log.h"
#include "game/economy/balance.h"
#include "services/server/game_server.h"
#include "services/server/server_gifts.h"

#include <map>

namespace Mevo {

namespace {

// The whole answer has to equal one of these words. They are looked up before the answer is parsed
// as a gift.
const std::map<std::string_view, RedeemGiftResult> Refusals = {
    {"FRIENDCODE_ALREADY_USED", RedeemGiftResult::FriendcodeUsed},
    {"FRIENDCODE_LIMIT_REACHED", RedeemGiftResult::FriendcodeLimit},
    {"GIFTCODE_ALREADY_USED", RedeemGiftResult::GiftcodeUsed},
    {"GIFTCODE_EXPIRED", RedeemGiftResult::GiftcodeExpired},
    {"UNKNOWN_CODE", RedeemGiftResult::UnknownCode},
};

/// A gift code gives no more than a reply's gifts, and is refused whole when too much of it cannot be read.
std::string Refusal(std::string_view answer) {
    const GiftString gift = GiftString::Parse(answer);
    return GiftString::Refusal(gift.faults, gift.currencies);
}

} // namespace

// False means that no request was sent and no event will follow. True says only that it was sent;
// the event carries the outcome. The address is captured by copy, since the answer can outlast the
// caller's string.
bool SocialManager::RegisterNewsletter(const std::string& emailaddress) {
    if (!IsValidEmail(emailaddress)) return false;
    const auto onAnswer = [this, emailaddress](const WWWResult& answer) {
        const bool success = answer.Success && answer.Response == "SUCCESS";
        NewsletterRegistrationResultEvent.Raise(emailaddress, success);
        if (!success) Log::Warning("Newsletter registration failed: {}", answer.Response);
    };
    WebClient::RegisterNewsLetter(_gameServer.OskelServer().User(), emailaddress, {this, onAnswer});
    return true;
}

// The return value is always true and says nothing about the code; RedeemGiftResultEvent does.
bool SocialManager::RedeemGiftCode(const std::string& code) {
    WebClient::RedeemGiftCode(_gameServer.OskelServer().User(), code,
                              {this, [this, code](const WWWResult& answer) { OnGiftCodeAnswer(code, answer); }});
    return true;
}

// The result starts as Error, and each branch changes it only for a reason it knows. A failed
// request, a refused answer and a gift without any currency therefore end as Error.
void SocialManager::OnGiftCodeAnswer(const std::string& code, const WWWResult& answer) {
    Currencies gift;
    RedeemGiftResult result = RedeemGiftResult::Error;
    if (!answer.Success || answer.Response.empty()) {
        Log::Warning("Error while redeeming gift code: {}", answer.Response);
    } else if (const auto refusal = Refusals.find(answer.Response); refusal != Refusals.end()) {
        result = refusal->second;
    } else if (const std::string refusal = Refusal(answer.Response); !refusal.empty()) {
        Log::Warning("Refused the answer to the gift code, since {}.", refusal);
    } else {
        gift = GiftToCurrency(answer.Response);
        if (gift.KeyCount() > 0) result = RedeemGiftResult::Success;
    }
    // Reached in every case. The gift is still empty unless the last branch filled it, so the
    // other outcomes credit nothing.
    _balance.EarnCurrencies(gift, nullptr);
    RedeemGiftResultEvent.Raise(code, result, gift);
}

// Entries that were not recognized or were refused are logged and left out, and the rest is still
// returned. OnGiftCodeAnswer has by then turned down answers that are to be refused whole.
Currencies SocialManager::GiftToCurrency(std::string_view value) {
    const GiftString gift = GiftString::Parse(value);
    for (const GiftString::BadEntry& entry : gift.badEntries)
        Log::Error("[SocialManager] Encountered an unrecognized value in the gift string: {}", entry.text);
    for (const GiftString::RefusedEntry& entry : gift.refusedEntries)
        Log::Warning("[SocialManager] Refused the entry '{}' of the gift string: {}", entry.text, entry.reason);
    return gift.currencies;
}

} // namespace Mevo
