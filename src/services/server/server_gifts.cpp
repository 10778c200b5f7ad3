/*
 * Parses gift texts into currencies and keeps what has not been collected yet. A reply passes
 * through two steps: Refusal judges it without changing anything, and UpdateInbox takes it in
 * without asking Refusal itself, so a caller that wants the limits on a whole reply must ask
 * first. Both decide what is new from the stored gift ids and the stored owner. ConsumeCurrencies
 * then moves amounts out of the inbox.
 */
#include "services/server/server_gifts.h"

#include "core/text/parsing_utils.h"
#include "core/text/strings.h"
#include "engine/log/log.h"
#include "persistence/storage/stored_field.h"
#include "services/analytics/analytics.h"

#include <fmt/format.h>

#include <algorithm>
#include <unordered_set>

namespace Mevo {

namespace {

struct Prefix {
    std::string_view text;
    CurrencyType currency;
};
// No prefix here begins another, so the order does not matter. A new one that did would have to
// stand before the shorter one, since the first match wins.
constexpr Prefix Prefixes[] = {{"C", CurrencyType::Cash}, {"D", CurrencyType::Gold}, {"XP", CurrencyType::XP}};
constexpr std::string_view GiftPrefix = "gift.";

} // namespace

// Never fails as a whole: good entries count even beside bad ones. "C100,X9,D0,Q5" gives 100 cash,
// skips X9, refuses D0 for its amount and lists Q5 as bad, which makes two faults.
GiftString GiftString::Parse(std::string_view text) {
    GiftString gift;
    for (const std::string_view entry : Strings::Split(text, ',', Strings::Empty::Drop)) {
        const Prefix* prefix = std::ranges::find_if(Prefixes, [&](auto& each) { return entry.starts_with(each.text); });
        const bool isKnown = prefix != std::end(Prefixes);
        // An entry that starts with X but not with XP is ignored without counting as a fault.
        if (!isKnown && entry.starts_with('X')) continue;

        const auto amount = isKnown ? ParsingUtils::TryParseLong(entry.substr(prefix->text.size())) : std::nullopt;
        if (amount && *amount >= 1 && *amount <= MaxAmount) {
            gift.currencies += Currency(prefix->currency, *amount);
            continue;
        }
        // Counted before the limits on the two lists apply, so Refusal can see that there were
        // more faults than the lists name.
        ++gift.faults;
        if (amount && gift.refusedEntries.size() < MaxBadEntries)
            gift.refusedEntries.push_back(
                {std::string(entry.substr(0, 1000)),
                 *amount < 1 ? "its amount is below 1" : fmt::format("its amount is above {}", MaxAmount)});
        else if (!amount && gift.badEntries.size() < MaxBadEntries)
            gift.badEntries.push_back({std::string(entry.substr(0, 1000)), isKnown});
    }
    return gift;
}

// The limits themselves still pass: 8 faults or a total of exactly MaxAmount are accepted, 9
// faults or one unit more are not.
std::string GiftString::Refusal(std::size_t faults, const Currencies& total, std::size_t gifts) {
    if (faults > MaxBadEntries) return fmt::format("{} of its entries cannot be taken", faults);
    for (const Currency& currency : total) {
        if (currency.Amount() > MaxAmount)
            return fmt::format("{} give {} {}, more than {}", gifts == 1 ? "its entries" : "its gifts",
                               currency.Amount(), currency.Name(), MaxAmount);
    }
    return {};
}

struct ServerGifts::Saved {
    static constexpr FieldList Fields{Field(&ServerGifts::_undelivered, "undelivered"),
                                      Field(&ServerGifts::_consumedGiftIds, "consumedGiftIds"),
                                      Field(&ServerGifts::_ownerId, "ownerId")};
};

ServerGifts::ServerGifts(StorageDictionary storage) : _storage(storage) {
    Saved::Fields.Restore(storage, *this);
    // A stored inbox is held to what one gift may give, so that no damaged file fills a wallet to its limit.
    for (const Currency& held : Currencies(_undelivered)) {
        if (held.Amount() <= GiftString::MaxAmount) continue;
        StoredFields::WarnReplaced(held.Name(), std::to_string(held.Amount()), std::to_string(GiftString::MaxAmount));
        _undelivered.SetValue(held.Name(), GiftString::MaxAmount);
    }
}

StorageDictionary ServerGifts::Serialize() {
    Saved::Fields.Write(_storage, *this);
    return _storage;
}

std::string ServerGifts::Refusal(const std::string& userId, const TextMap& serverData) const {
    const bool delivers = Delivers(userId);
    // Views are enough here, as the id list does not change during this method.
    const std::unordered_set<std::string_view> consumed(_consumedGiftIds.begin(), _consumedGiftIds.end());
    std::size_t gifts = 0, faults = 0;
    // Sums stay far from the 64-bit limit: each entry is at most MaxAmount, and a reply is a few hundred kilobytes.
    Currencies total;
    for (const auto& [key, value] : serverData) {
        if (!key.starts_with(GiftPrefix)) continue;
        ++gifts;
        const GiftString gift = GiftString::Parse(value);
        // Faults count for gifts already consumed as well, while the total below takes in just
        // those that would be delivered now.
        faults += gift.faults;
        if (delivers && !consumed.contains(key)) total += gift.currencies;
    }
    if (gifts > MaxGifts) return fmt::format("it lists {} gifts, more than {}", gifts, MaxGifts);
    return GiftString::Refusal(faults, total, gifts);
}

void ServerGifts::UpdateInbox(const std::string& userId, const TextMap& serverData) {
    // Must be worked out before _ownerId is overwritten below, or any user with an id would pass
    // as the known owner.
    const bool delivers = Delivers(userId);
    // Holds copies of the ids, since the list they come from is cleared on the next line.
    const std::unordered_set<std::string> consumed(_consumedGiftIds.begin(), _consumedGiftIds.end());
    _consumedGiftIds.clear();
    _ownerId = userId;
    for (const auto& [key, value] : serverData) {
        if (!key.starts_with(GiftPrefix)) continue;
        // The list is rebuilt from the reply, so an id that the server stops listing is forgotten
        // and would be delivered again if it came back. With "gift.1" stored, a reply listing
        // "gift.1" and "gift.2" adds the second alone and stores both.
        _consumedGiftIds.push_back(key);
        if (delivers && !consumed.contains(key)) _undelivered += GiftToCurrency(key, value);
    }
    // Gifts that wait uncollected add up too.
    for (const Currency& held : Currencies(_undelivered)) {
        if (held.Amount() <= GiftString::MaxAmount) continue;
        // With 1,200,000,000 held, the message reports 200,000,000 not taken in, and the inbox is
        // then cut to 1,000,000,000.
        Log::Warning("[ServerGifts] The inbox holds at most {} {}; {} more were not taken in.", GiftString::MaxAmount,
                     held.Name(), held.Amount() - GiftString::MaxAmount);
        _undelivered.SetValue(held.Name(), GiftString::MaxAmount);
    }
}

Currencies ServerGifts::ConsumeCurrencies(const Currencies& wantToConsume) {
    Currencies consumed = _undelivered.Cap(wantToConsume);
    _undelivered -= consumed;
    // Reported on collection, not on arrival, and with the amounts really taken out rather than
    // those asked for.
    for (const Currency& currency : consumed) Analytics::EarnVirtualCurrency(currency, Analytics::ItemNameSupportGift);
    return consumed;
}

// Logs the entries that Parse named and returns the sum of the good ones. Faults beyond the named
// ones leave no line in the log.
Currencies ServerGifts::GiftToCurrency(std::string_view key, std::string_view value) {
    const GiftString gift = GiftString::Parse(value);
    for (const GiftString::BadEntry& entry : gift.badEntries) {
        Log::Error("[ServerGifts] Encountered an unrecognized value in the '{}' {}call parameter: {}", key,
                   entry.hasKnownPrefix ? "server " : "", entry.text);
    }
    for (const GiftString::RefusedEntry& entry : gift.refusedEntries)
        Log::Warning("[ServerGifts] Refused the entry '{}' of the gift '{}': {}", entry.text, key, entry.reason);
    return gift.currencies;
}

} // namespace Mevo
