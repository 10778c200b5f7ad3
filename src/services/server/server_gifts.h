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

    /// Each bad entry becomes an error report, so only the first few are named.
    static constexpr std::size_t MaxBadEntries = 8;
    /// Far above any gift that support gives, and far enough below the 64-bit limit that no wallet can overflow.
    static constexpr std::int64_t MaxAmount = 1'000'000'000;

    static GiftString Parse(std::string_view text);

    /// Holds no name when no entry was recognised.
    Currencies currencies;
    std::vector<BadEntry> badEntries;
    /// Entries whose amount is below 1, since a gift never takes anything away, or above MaxAmount.
    std::vector<RefusedEntry> refusedEntries;
};

class ServerGifts final : public ICanSerialize {
public:
    explicit ServerGifts(StorageDictionary storage = {});
    StorageDictionary Serialize() override;

    const Currencies& Undelivered() const { return _undelivered; }

    /// The gifts that a new identity's first reply lists are never delivered.
    void UpdateInbox(const std::string& userId, const TextMap& serverData);
    /// Takes out as much of the wanted amounts as there is.
    Currencies ConsumeCurrencies(const Currencies& wantToConsume);

    static Currencies GiftToCurrency(std::string_view key, std::string_view value);

private:
    StorageDictionary _storage;
    struct Saved;
    Currencies _undelivered;
    std::vector<std::string> _consumedGiftIds;
    std::string _ownerId;
};

} // namespace Mevo
