/*
 * Keeps a small list of named amounts and does arithmetic on whole sets of them. Lookups go
 * through the list by name, and SetValue appends a name only when it is not yet held, which keeps
 * names unique and in order. Sums and differences go through the single-currency operators and so
 * stop at the 64-bit limits. Scaling, capping and shortfalls go through Map, which replaces
 * amounts one for one. Loading from storage is the one path that appends without a lookup, and
 * relies on the stored names being distinct.
 */
#include "values/currencies.h"

#include "core/numbers/decimal.h"
#include "core/text/parsing_utils.h"
#include "core/text/strings.h"
#include "persistence/storage/storage_dictionary.h"
#include "persistence/storage/stored_field.h"

#include <algorithm>
#include <stdexcept>

namespace Mevo {
namespace {

CurrencyType TypeOf(const Currencies::Entry& entry, int argumentNumber) {
    if (const auto* type = std::get_if<CurrencyType>(&entry.Type)) {
        return *type;
    }
    for (const CurrencyType type : AllCurrencyTypes) {
        // The text has to match the enumerator's name exactly, letter case included.
        if (ToString(type) == std::get<std::string_view>(entry.Type)) {
            return type;
        }
    }
    throw std::invalid_argument(
        fmt::format("Expected argument {} to be a string matching a CurrencyType.", argumentNumber));
}

} // namespace

// Names that repeat are summed, unlike in TryParse: cash 5 and cash 7 give cash 12 here.
Currencies::Currencies(std::span<const Currency> currencies) {
    for (const Currency& currency : currencies) {
        *this += currency;
    }
}

// Stored as one dictionary of amounts by name, in the set's order, which the list reads and writes as it is: a file may
// hold a hundred thousand names. The stored names differ from one another, so that none need be looked for. No stored
// amount is below nothing: not a wallet, a gift, a shop's takings nor a reward.
struct Currencies::Saved {
    struct Amounts {
        using Holder = Currencies;

        std::string_view key;

        std::string_view Key() const { return key; }
        bool MayBeAbsent() const { return false; }

        // Appends to what is there, so the set has to be empty beforehand, as it is in the
        // constructor that restores it.
        void ReadInto(const StorageDictionary& storage, Currencies& currencies) const {
            for (const auto& [name, amount] : storage.GetDictionary<std::int64_t>(key)) {
                if (amount < 0) StoredFields::WarnReplaced(name, std::to_string(amount), "0");
                currencies._currencies.emplace_back(CurrencyId(name), std::max<std::int64_t>(amount, 0));
            }
        }

        void WriteFrom(StorageDictionary& storage, const Currencies& currencies) const {
            StorageDictionary amounts;
            for (const Currency& currency : currencies) amounts.Set(currency.Name(), currency.Amount());
            storage.Set(key, amounts);
        }
    };

    static constexpr FieldList Fields{Amounts{CurrenciesKey}};
};

Currencies::Currencies(const StorageDictionary& storage) {
    Saved::Fields.Restore(storage, *this);
}

Currencies Currencies::FromEntries(std::initializer_list<Entry> entries) {
    Currencies result;
    int argumentNumber = 1;
    for (const Entry& entry : entries) {
        // Resolved before the amount is looked at, so that an unknown name throws even when its
        // amount is 0.
        const CurrencyType type = TypeOf(entry, argumentNumber);
        if (entry.Amount != 0) {
            result.SetValue(type, entry.Amount);
        }
        // An entry counts as two arguments, its type and its amount, so the second entry's type is
        // reported as argument 3.
        argumentNumber += 2;
    }
    return result;
}

std::optional<Currencies> Currencies::TryParse(std::string_view text) {
    Currencies result;
    if (text.empty()) {
        return result;
    }
    const auto pieces = Strings::Split(text, ',');
    // Names and amounts alternate, so an odd count means that one lacks its partner:
    // "cash,100,gold" has three pieces and fails as a whole.
    if (pieces.size() % 2 != 0) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < pieces.size(); i += 2) {
        const auto amount = ParsingUtils::TryParseLong(pieces[i + 1]);
        if (!amount) {
            return std::nullopt;
        }
        // A repeated name takes the later amount: "cash,5,cash,7" gives cash 7. An amount of 0 is
        // kept as a held name, which FromEntries would leave out.
        result.SetValue(Strings::Trim(pieces[i]), *amount);
    }
    return result;
}

// The product stays a Decimal until `roundingFunc` turns it into an amount, so the caller decides
// whether 5 times 1.5 becomes 7 or 8.
Currencies Currencies::Multiply(const Currencies& currencies, const Decimal& factor,
                                const std::function<std::int64_t(const Decimal&)>& roundingFunc) {
    return currencies.Map([&](const Currency& currency) {
        return Currency(currency, roundingFunc(Decimal(currency.Amount()) * factor));
    });
}

std::int64_t Currencies::GetValue(const CurrencyId& currency) const {
    const auto held = std::ranges::find(_currencies, currency.Name(), &Currency::Name);
    return held == _currencies.end() ? 0 : held->Amount();
}

void Currencies::SetValue(const CurrencyId& currency, std::int64_t value) {
    const auto held = std::ranges::find(_currencies, currency.Name(), &Currency::Name);
    if (held == _currencies.end()) {
        _currencies.emplace_back(currency, value);
    } else {
        held->SetAmount(value);
    }
}

std::int64_t Currencies::SumValues() const {
    std::int64_t sum = 0;
    for (const Currency& currency : _currencies) {
        sum = Amounts::Add(sum, currency.Amount());
    }
    return sum;
}

bool Currencies::Contains(const CurrencyId& currency) const {
    return std::ranges::find(_currencies, currency.Name(), &Currency::Name) != _currencies.end();
}

bool Currencies::ContainsOnly(const CurrencyId& currency) const {
    return KeyCount() == 1 && Contains(currency);
}

// True for a set without names, whereas the overload for a single currency is false for it.
bool Currencies::ContainsOnly(std::span<const std::string> names) const {
    return std::ranges::all_of(
        _currencies, [&](const Currency& held) { return std::ranges::find(names, held.Name()) != names.end(); });
}

// Not the same as having no names: a set that holds only cash 0 is empty, yet its KeyCount is 1.
bool Currencies::IsEmpty() const {
    return std::ranges::all_of(_currencies, &Currency::IsEmpty);
}

// Names outside `compared` go unnoticed. If this set holds cash 5 and gold 1 and both others hold
// just cash 5, nothing has changed.
bool Currencies::HasChanged(const Currencies& other, const Currencies& compared) const {
    return std::ranges::any_of(compared, [&](const Currency& currency) { return HasChanged(other, currency.Name()); });
}

bool Currencies::HasChanged(const Currencies& other, const CurrencyId& currency) const {
    return GetValue(currency) != other.GetValue(currency);
}

Currencies Currencies::Filter(const std::function<bool(const std::string&, std::int64_t)>& predicate) const {
    Currencies result = *this;
    std::erase_if(result._currencies, [&](const Currency& held) { return !predicate(held.Name(), held.Amount()); });
    return result;
}

// A name that is not held reads as 0, so the whole required amount is then missing.
Currency Currencies::MissingCurrency(const Currency& required) const {
    return GetCurrency(required).MissingCurrency(required);
}

Currencies Currencies::MissingCurrencies(const Currencies& required) const {
    // Map cannot drop entries, so covered costs come out as 0 first and are erased after. Holding
    // cash 30 and gold 5 against a cost of cash 100 and gold 5 leaves cash 70.
    Currencies missing = required.Map([&](const Currency& currency) { return MissingCurrency(currency); });
    std::erase_if(missing._currencies, std::mem_fn(&Currency::IsEmpty));
    return missing;
}

Currencies Currencies::Cap(const Currencies& caps) const {
    // Taking the smaller amount works either way round, so the cap is the one asked, which gives
    // the result its name. Holding cash 150 and gold 3 under caps of cash 100 and wood 20 gives
    // cash 100 and wood 0; gold is gone.
    return caps.Map([&](const Currency& cap) { return cap.Cap(GetValue(cap)); });
}

StorageDictionary Currencies::Serialize() const {
    StorageDictionary storage;
    Saved::Fields.Write(storage, *this);
    return storage;
}

std::string Currencies::ToString() const {
    std::string entries;
    for (const Currency& currency : _currencies) {
        entries += fmt::format("{}{}:{}", entries.empty() ? "" : ",", currency.Name(), currency.Amount());
    }
    return "{" + entries + "}";
}

Currencies& Currencies::operator+=(const Currency& currency) {
    SetValue(currency, Amounts::Add(GetValue(currency), currency.Amount()));
    return *this;
}

// There is no floor at 0: taking 5 from a name that is not held leaves it at -5. A name brought
// down to 0 stays in the set.
Currencies& Currencies::operator-=(const Currency& currency) {
    SetValue(currency, Amounts::Subtract(GetValue(currency), currency.Amount()));
    return *this;
}

// This set's names come first, then those that only the other one has. The order counts, because
// equality compares it.
Currencies Currencies::operator+(const Currencies& other) const {
    Currencies sum = *this;
    for (const Currency& currency : other) {
        sum += currency;
    }
    return sum;
}

Currencies Currencies::operator-(const Currencies& other) const {
    // A name that only the other set holds ends up negative: cash 5 less gold 2 is cash 5 and gold
    // -2.
    return *this + -other;
}

Currencies Currencies::operator/(const Decimal& divisor) const {
    return Map([&](const Currency& currency) { return currency / divisor; });
}

// `change` has to return the name that it was given. Nothing checks this, and a changed name could
// put the same one in the set twice, of which lookups would find only the first.
Currencies Currencies::Map(const std::function<Currency(const Currency&)>& change) const {
    Currencies result = *this;
    std::ranges::transform(_currencies, result._currencies.begin(), change);
    return result;
}

} // namespace Mevo
