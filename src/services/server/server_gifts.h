// The inbox of gifts from the game server: takes each in once and keeps it until the player collects it.
#pragma once

#include "persistence/storage/storage_dictionary.h"
#include "services/web/web_client.h"
#include "values/currencies.h"

namespace Mevo {

/// What a text such as "C100,D5,XP20" gives.
struct GiftString {
    struct BadEntry {
        std::string text;
        bool hasKnownPrefix = false;
    };

    struct RefusedEntry {
        std::string text;
        /// Such as "its amount is below 1".
        std::string reason;
    };

    /// Each bad entry becomes an error report, so only the first few are named, and a reply or a gift code with more
    /// is refused whole.
    static constexpr std::size_t MaxBadEntries = 8;
    /// The most of a currency that one entry, one gift code, one reply's new gifts or the whole inbox may give. The
    /// balance's dearest building costs 250,000 cash, its largest pack gives 720,000 cash or 3,600 gold, and all 40
    /// levels take 930,000 experience: a thousand times each of these is still below it, and nothing that adds a few
    /// of them can come near the 64-bit limit.
    static constexpr std::int64_t MaxAmount = 1'000'000'000;

    static GiftString Parse(std::string_view text);

    /// Holds no name when no entry was recognised.
    Currencies currencies;
    std::vector<BadEntry> badEntries;
    /// Entries whose amount is below 1, since a gift never takes anything away, or above MaxAmount.
    std::vector<RefusedEntry> refusedEntries;
    /// Of both kinds, including those past the few that are named.
    std::size_t faults = 0;

    /// Why the entries, or `gifts` of them together, cannot be taken at all; empty when they can.
    static std::string Refusal(std::size_t faults, const Currencies& total, std::size_t gifts = 1);
};

class ServerGifts final : public ICanSerialize {
public:
    explicit ServerGifts(StorageDictionary storage = {});
    StorageDictionary Serialize() override;

    const Currencies& Undelivered() const { return _undelivered; }

    /// A reply holds at most this many gifts. A server lists a gift for as long as it must not be given again, so a
    /// player's list only grows: room for a gift a day for nearly three years.
    static constexpr std::size_t MaxGifts = 1000;

    /// Why the reply's gifts cannot be taken in, counted over all of them, or empty. Changes nothing.
    std::string Refusal(const std::string& userId, const TextMap& serverData) const;
    /// The gifts that a new identity's first reply lists are never delivered.
    void UpdateInbox(const std::string& userId, const TextMap& serverData);
    /// Takes out as much of the wanted amounts as there is.
    Currencies ConsumeCurrencies(const Currencies& wantToConsume);

    static Currencies GiftToCurrency(std::string_view key, std::string_view value);

private:
    bool Delivers(const std::string& userId) const { return !userId.empty() && userId == _ownerId; }

    StorageDictionary _storage;
    struct Saved;
    Currencies _undelivered;
    std::vector<std::string> _consumedGiftIds;
    std::string _ownerId;
};

} // namespace Mevo
