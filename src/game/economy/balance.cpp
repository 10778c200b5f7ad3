/*
 * Keeps the wallet within its caps and hands experience to the level object instead of holding it.
 * Earning trims each amount to the room left, replaces the holdings, passes experience on and then
 * raises the change event. Spending checks the whole cost first and either takes all of it or
 * changes nothing. A balance read from storage needs ResolveDependencies before it can spend or
 * gain experience, since the statistics and the level's properties are null pointers until then.
 */
#include "game/economy/balance.h"

#include "core/text/format_error.h"
#include "engine/log/log.h"
#include "game/stats/game_stats.h"
#include "persistence/storage/stored_field.h"
#include "properties/objects/game_properties.h"

namespace Mevo {

namespace {

bool IsXP(const CurrencyId& currency) {
    return currency.Name() == CurrencyId(CurrencyType::XP).Name();
}

// The wallet holds only currencies that there are.
Currencies HeldCurrencies(const StorageDictionary& stored) {
    stored.Require({Currencies::CurrenciesKey});
    Currencies held(stored);
    for (const Currency& currency : held) {
        const bool isKnown = std::ranges::any_of(
            AllCurrencyTypes, [&](CurrencyType type) { return CurrencyId(type).Name() == currency.Name(); });
        // Experience is a known type but is refused as well, because it lives in the level and
        // GetValue would never read a copy kept here. A bad name makes the reading fail, whereas
        // an amount over the cap is only lowered: 1,000,500 gold is read as 1,000,000.
        if (!isKnown || IsXP(currency)) {
            throw FormatError(fmt::format("The stored currency \"{}\" is none that a wallet holds.", currency.Name()));
        }
        if (const std::int64_t most = Balance::MaxHeld(currency.Name()); currency.Amount() > most) {
            StoredFields::WarnReplaced(currency.Name(), std::to_string(currency.Amount()), std::to_string(most));
            held.SetValue(currency.Name(), most);
        }
    }
    return held;
}

} // namespace

// Serialize writes what this list names, so a new member must be added here to be saved.
struct Balance::Saved {
    static constexpr auto Wallet = Built(&Balance::_currencies, "Currencies");
    static constexpr auto Level = Built(&Balance::_xpLevel, "XPLevel");
    static constexpr FieldList Fields{Wallet, Level};
};

Balance::Balance(GameProperties& gameProperties, GameStats& gameStats)
    : _gameStats(&gameStats), _xpLevel(gameProperties) {
    // Takes the ordinary earning path, so the caps apply to the start currencies and experience
    // among them reaches the level.
    EarnCurrencies(gameProperties.StartCurrencies(), nullptr);
}

Balance::Balance(StorageDictionary storage)
    : _storage(Saved::Fields.Require(storage)),
      _xpLevel(Saved::Level.In(storage)),
      _currencies(HeldCurrencies(Saved::Wallet.In(storage))) {}

void Balance::ResolveDependencies(GameProperties& gameProperties, GameStats& gameStats) {
    _gameStats = &gameStats;
    _xpLevel.ResolveDependencies(gameProperties);
}

StorageDictionary Balance::Serialize() {
    Saved::Fields.Write(_storage, *this);
    return _storage;
}

std::int64_t Balance::GetValue(const CurrencyId& currency) const {
    return IsXP(currency) ? _xpLevel.XP() : _currencies.GetValue(currency);
}

Currencies Balance::FilterXP(const Currencies& currencies) {
    return currencies.Filter([](const std::string& name, std::int64_t) { return !IsXP(name); });
}

std::int64_t Balance::MaxHeld(const CurrencyId& currency) {
    // Any currency other than gold falls under the cash cap.
    return currency.Name() == CurrencyId(CurrencyType::Gold).Name() ? MaxHeldGold : MaxHeldCash;
}

bool Balance::EarnCurrencies(const Currencies& currencies, const EarnSource& earnSource) {
    Currencies earned = FilterXP(currencies);
    // Walks a copy, because the loop body changes amounts in earned.
    for (const Currency& currency : Currencies(earned)) {
        const std::int64_t most = MaxHeld(currency.Name());
        // With 999,990 gold held and 25 earned, the room is 10, so 10 are added and 15 reported as
        // not taken.
        const std::int64_t room = std::max<std::int64_t>(0, most - _currencies.GetValue(currency.Name()));
        if (currency.Amount() <= room) continue;
        Log::Warning("[Balance] The wallet holds at most {} {}; {} more were not taken.", most, currency.Name(),
                     currency.Amount() - room);
        earned.SetValue(currency.Name(), room);
    }
    // Copies: a handler may change the holdings again, and with them what the next handler would be told.
    const Currencies now = _currencies + earned;
    const Currencies old = std::exchange(_currencies, now);
    // Read from the argument, since earned has been stripped of experience. The wallet is already
    // updated here, so handlers of the level's events see the new holdings, and they run before
    // those of the balance event.
    if (const std::int64_t xp = currencies.GetValue(CurrencyType::XP); xp > 0) _xpLevel.EarnXP(xp, earnSource);
    BalanceChangedEvent.Raise(old, now, earnSource);
    return true;
}

bool Balance::SpendCurrencies(const Currencies& currencies, bool useGems, Drain drain) {
    // With 30 gold held, a cost of 50 ends here with 20 missing, and neither wallet nor statistics
    // change. Experience in a cost is ignored.
    if (const Currencies missing = MissingCurrencies(currencies, useGems); !missing.IsEmpty()) {
        Log::Warning("[Balance] Failed to spend currencies. Missing: {}", missing);
        InsufficientBalanceEvent.Raise(missing, useGems);
        return false;
    }
    const Currencies paid = CalculateMissingPurchaseCost(FilterXP(currencies));
    _gameStats->CountSpentDiamonds(drain, paid.GetValue(CurrencyType::Gold));
    _gameStats->CountSpentCoins(drain, paid.GetValue(CurrencyType::Cash));
    const Currencies now = _currencies - paid;
    // The exchange happens while the arguments are evaluated, so a handler that asks the balance
    // already sees the reduced wallet.
    BalanceChangedEvent.Raise(std::exchange(_currencies, now), now, nullptr);
    return true;
}

bool Balance::CanSpendCurrencies(const Currencies& currencies, bool useGems) const {
    return MissingCurrencies(currencies, useGems).IsEmpty();
}

Currencies Balance::MissingCurrencies(const Currencies& currencies, bool useGems) const {
    const Currencies cost = FilterXP(currencies);
    return _currencies.MissingCurrencies(useGems ? CalculateMissingPurchaseCost(cost) : cost);
}

Currency Balance::MissingCurrency(const Currency& currency) const {
    return IsXP(currency) ? Currency::Empty(currency) : _currencies.MissingCurrency(currency);
}

Currencies Balance::CalculateMissingPurchaseCost(const Currencies& currencies) const {
    // Must ask with false: with true, MissingCurrencies would call this method again without end.
    const Currencies missing = MissingCurrencies(currencies, false);
    return currencies - missing + CalculatePurchaseCost(missing);
}

} // namespace Mevo
