/*
 * Takes a block of land from locked through bought to unlocked: prices it, charges for it and pays
 * out its rewards. Purchase does all of this in one call, after asking the expander whether the
 * block may be bought and which entry of the price list applies. A block read from storage needs
 * ResolveDependencies before it is priced or bought, since the balance, the popups and the price
 * list are all reached through the expander.
 */
#include "game/expansions/expansion.h"

#include "engine/log/log.h"
#include "game/economy/balance.h"
#include "game/expansions/expander.h"
#include "game/stats/level_stats.h"
#include "persistence/storage/stored_field.h"
#include "properties/properties.h"

#include <algorithm>
#include <stdexcept>

namespace Mevo {

namespace {

// Up to the next multiple of 5 in the third digit: 625, 9650, 12500.
std::int64_t RoundPriceUp(std::int64_t amount) {
    if (amount < 100) return amount;
    std::int64_t step = 5;
    // Each digit past the third makes the step ten times larger: 12301 gets a step of 500 and
    // comes out at 12500.
    for (std::int64_t leading = amount; leading >= 1000; leading /= 10) step *= 10;
    return (amount + step - 1) / step * step;
}

} // namespace

Expansion::Expansion(GridIndex index, ExpansionState state, Mevo::Expander& expander)
    : _expander(&expander), _index(index), _state(state) {
    // A bought block relies on _props, which only Purchase and ResolveDependencies set.
    if (state == ExpansionState::Bought) throw std::invalid_argument("State 'Bought' not supported/implemented.");
}

struct Expansion::Saved {
    // Only a bought block has a name, the balance's; one that the balance no longer knows keeps the stored one.
    static constexpr StoredField<std::optional<std::string>> Name{"Name"};
    static constexpr FieldList Fields{
        Field(&Expansion::_state, "State", ExpansionState::Locked,
              Within(ExpansionState::Locked, ExpansionState::Unlocked)),
        Field(&Expansion::_index, "Index"), Field<Expansion>(Name, [](const Expansion& expansion) {
            if (expansion._state != ExpansionState::Bought) return std::optional<std::string>();
            return expansion._props ? std::optional(expansion._props->ExpansionName()) : Name.Read(expansion._storage);
        })};
};

Expansion::Expansion(StorageDictionary storage) : _storage(storage) {
    Saved::Fields.Restore(storage, *this);
}

void Expansion::ResolveDependencies(Mevo::Expander& expander) {
    _expander = &expander;
    if (_state == ExpansionState::Bought)
        _props = expander.Context().properties.GetProperties<ExpansionProperties>(
            Saved::Name.Read(_storage).value_or("unknown"));
}

StorageDictionary Expansion::Serialize() {
    Saved::Fields.Write(_storage, *this);
    return _storage;
}

Balance& Expansion::Balance() const {
    return _expander->Context().balance;
}

PopupManager& Expansion::PopupManager() const {
    return _expander->Context().popupManager;
}

const ExpansionProperties* Expansion::Props() const {
    if (_state == ExpansionState::Locked) return _expander->NextExpansionProperties();
    return _state == ExpansionState::Bought ? _props : nullptr;
}

int Expansion::GetBuildableTileCount() const {
    // Counted on first use and then kept, so the surface of a block must not change afterwards.
    if (!_buildableTileCount) _buildableTileCount = _expander->CountSurface(_index);
    return *_buildableTileCount;
}

Currency Expansion::GetCost(CurrencyType type) const {
    const ExpansionProperties* props = Props();
    if (!props) return Currency::Empty(type);
    const Currency base =
        type == CurrencyType::Gold ? props->GoldCost() + _expander->AdditionalGoldCost() : props->CashCost();
    // Adding 32, half of the block's 64 elements, rounds to the nearest: a base of 1000 with 40
    // island elements gives 40032 / 64 = 625. The minimum of 1 below keeps a block with hardly any
    // island from being free.
    const std::int64_t scaled =
        Amounts::Add(Amounts::Multiply(base.Amount(), GetBuildableTileCount()), 32) / Size.Magnitude();
    return {base, RoundPriceUp(std::max<std::int64_t>(scaled, 1))};
}

bool Expansion::Purchase(CurrencyType withCurrencyType) {
    if (_state != ExpansionState::Locked) {
        Log::Warning("Cannot purchase expansion. It isn't in the locked state.");
        return false;
    }
    // Fetched while the block is still locked: once the state is Bought, Props() returns _props,
    // which is not set yet.
    const ExpansionProperties* props = Props();
    if (!_expander->CanPurchaseExpansion(*this) || !props) {
        Log::Warning("The expander said you can't unlock this expansion Index {}.", _index);
        return false;
    }
    if (!Balance().SpendCurrencies(GetCost(withCurrencyType), false, Drain::BuyExpansion)) return false;
    _state = ExpansionState::Bought;
    _props = props;
    // Listeners see the block as bought, with its own properties in place. Unlock needs both as
    // well, for its check and for the rewards.
    BoughtEvent.Raise(*this, withCurrencyType);
    Unlock();
    return true;
}

bool Expansion::Unlock(bool /*purchaseMissingCurrencies*/) {
    if (_state != ExpansionState::Bought) {
        Log::Warning("Cannot unlock expansion. It isn't in the bought state.");
        return false;
    }
    // Changed before the rewards are paid, so that a second call stops at the check above and
    // cannot pay twice.
    _state = ExpansionState::Unlocked;
    if (_props) Balance().EarnCurrencies(_props->Rewards(), this);
    _expander->Context().levelStats.CountUnlockedExpansion();
    UnlockedEvent.Raise(*this);
    return true;
}

} // namespace Mevo
