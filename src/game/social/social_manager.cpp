#include "game/social/social_manager.h"

#include "engine/log/log.h"
#include "game/economy/balance.h"
#include "services/server/game_server.h"

#include <map>

namespace Mevo {

namespace {

const std::map<std::string_view, RedeemGiftResult> Refusals = {
    {"FRIENDCODE_ALREADY_USED", RedeemGiftResult::FriendcodeUsed},
    {"FRIENDCODE_LIMIT_REACHED", RedeemGiftResult::FriendcodeLimit},
    {"GIFTCODE_ALREADY_USED", RedeemGiftResult::GiftcodeUsed},
    {"GIFTCODE_EXPIRED", RedeemGiftResult::GiftcodeExpired},
    {"UNKNOWN_CODE", RedeemGiftResult::UnknownCode},
};

} // namespace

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

bool SocialManager::RedeemGiftCode(const std::string& code) {
    WebClient::RedeemGiftCode(_gameServer.OskelServer().User(), code,
                              {this, [this, code](const WWWResult& answer) { OnGiftCodeAnswer(code, answer); }});
    return true;
}

void SocialManager::OnGiftCodeAnswer(const std::string& code, const WWWResult& answer) {
    Currencies gift;
    RedeemGiftResult result = RedeemGiftResult::Error;
    if (!answer.Success || answer.Response.empty()) {
        Log::Warning("Error while redeeming gift code: {}", answer.Response);
    } else if (const auto refusal = Refusals.find(answer.Response); refusal != Refusals.end()) {
        result = refusal->second;
    } else {
        gift = GiftToCurrency(answer.Response);
        if (gift.KeyCount() > 0) result = RedeemGiftResult::Success;
    }
    _balance.EarnCurrencies(gift, nullptr);
    RedeemGiftResultEvent.Raise(code, result, gift);
}

Currencies SocialManager::GiftToCurrency(std::string_view value) {
    const GiftString gift = GiftString::Parse(value);
    for (const GiftString::BadEntry& entry : gift.badEntries)
        Log::Error("[SocialManager] Encountered an unrecognized value in the gift string: {}", entry.text);
    for (const GiftString::RefusedEntry& entry : gift.refusedEntries)
        Log::Warning("[SocialManager] Refused the entry '{}' of the gift string: {}", entry.text, entry.reason);
    return gift.currencies;
}

} // namespace Mevo
