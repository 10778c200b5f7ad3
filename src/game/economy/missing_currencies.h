// The offer that a screen makes when a cost cannot be paid: what is missing, and what to do once it is there.
#pragma once

#include "engine/log/log.h"
#include "game/economy/balance.h"

namespace Mevo {

class MissingCurrencies {
public:
    MissingCurrencies(Currencies requiredCurrencies, Delegate<void(bool)> purchasedCallback, Mevo::Balance& balance)
        : _required(std::move(requiredCurrencies)),
          _purchasedCallback(std::move(purchasedCallback)),
          _balance(balance) {}

    Mevo::Balance& Balance() const { return _balance; }
    const Currencies& Required() const { return _required; }
    Currencies Missing() const { return _balance.MissingCurrencies(_required, false); }
    Currency PurchaseCost() const { return _balance.CalculatePurchaseCost(Missing()).GetCurrency(CurrencyType::Gold); }
    bool CanPurchaseCurrencies() const { return _balance.CanSpendCurrencies(_required, true); }

    /// The offer spends nothing itself; its callback does.
    void PurchaseCurrencies() {
        if (!CanPurchaseCurrencies()) return Log::Warning("Cannot purchase missing currencies.");
        const auto purchased = _purchasedCallback; // a handler may close the popup that owns this offer
        PurchaseMissingCurrenciesEvent.Raise(*this);
        purchased(true);
    }

    Event<MissingCurrencies&> PurchaseMissingCurrenciesEvent;

private:
    Currencies _required;
    Delegate<void(bool)> _purchasedCallback;
    Mevo::Balance& _balance;
};

} // namespace Mevo
