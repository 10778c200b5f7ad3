// The player's currencies and experience, and the only way to earn and spend them.
#pragma once

#include "game/economy/xp_level.h"
#include "values/currencies.h"
#include "values/drain.h"

namespace Mevo {

class GameStats;

/// Earnings pass their experience on to the level; costs and shortfalls ignore experience.
class Balance final : public ICanSerialize {
public:
    /// The most of a currency that the wallet holds, shown whole and legible in the heads-up display. Cash: fifty
    /// times all the land's expansions together, ten full gift inboxes. Gold: nearly three hundred of the largest
    /// pack, two thousand of the dearest expansion. Earnings past it are not taken, and a stored wallet past it is
    /// read as it.
    static constexpr std::int64_t MaxHeldCash = 10'000'000'000;
    static constexpr std::int64_t MaxHeldGold = 1'000'000;
    static std::int64_t MaxHeld(const CurrencyId& currency);

    /// With the balance's start currencies.
    Balance(GameProperties& gameProperties, GameStats& gameStats);
    explicit Balance(StorageDictionary storage);
    void ResolveDependencies(GameProperties& gameProperties, GameStats& gameStats);
    StorageDictionary Serialize() override;

    Mevo::XPLevel& XPLevel() { return _xpLevel; }
    const Mevo::XPLevel& XPLevel() const { return _xpLevel; }
    std::int64_t GetValue(const CurrencyId& currency) const;

    bool EarnCurrencies(const Currencies& currencies, const EarnSource& earnSource);
    bool EarnIAPCurrencies(const Currencies& currencies, const EarnSource& earnSource) {
        return EarnCurrencies(currencies, earnSource);
    }
    /// All or nothing. `useGems` lets gold stand in for what is missing, at its purchase cost.
    bool SpendCurrencies(const Currencies& currencies, bool useGems, Drain drain);
    bool CanSpendCurrencies(const Currencies& currencies, bool useGems) const;
    Currencies MissingCurrencies(const Currencies& currencies, bool useGems) const;
    Currency MissingCurrency(const Currency& currency) const;

    /// Every currency costs just itself.
    Currencies CalculatePurchaseCost(const Currencies& currencies) const { return currencies; }
    Currencies CalculateMissingPurchaseCost(const Currencies& currencies) const;
    static Currencies FilterXP(const Currencies& currencies);

    bool EarnCurrencies(const Currency& currency, const EarnSource& earnSource) {
        return EarnCurrencies(currency.ToCurrencies(), earnSource);
    }
    bool EarnIAPCurrencies(const Currency& currency, const EarnSource& earnSource) {
        return EarnCurrencies(currency, earnSource);
    }
    bool SpendCurrencies(const Currency& currency, bool useGems, Drain drain) {
        return SpendCurrencies(currency.ToCurrencies(), useGems, drain);
    }
    bool CanSpendCurrencies(const Currency& currency, bool useGems) const {
        return CanSpendCurrencies(currency.ToCurrencies(), useGems);
    }
    Currencies MissingCurrencies(const Currency& currency, bool useGems) const {
        return MissingCurrencies(currency.ToCurrencies(), useGems);
    }
    Currencies CalculatePurchaseCost(const Currency& currency) const { return currency.ToCurrencies(); }

    /// The old and the new holdings; equal when only experience was earned. A spend has no source.
    Event<const Currencies&, const Currencies&, const EarnSource&> BalanceChangedEvent;
    /// What is missing, and whether gold was allowed to stand in.
    Event<const Currencies&, bool> InsufficientBalanceEvent;

private:
    struct Saved;

    StorageDictionary _storage;
    GameStats* _gameStats = nullptr;
    Mevo::XPLevel _xpLevel;
    Currencies _currencies;
};

} // namespace Mevo
