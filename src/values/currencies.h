// Amounts of several currencies, in the order in which their names were first set.
#pragma once

#include "values/currency.h"

#include <initializer_list>
#include <span>
#include <variant>
#include <vector>

namespace Mevo {

/// An absent name reads as 0; a name that holds 0 still counts as held. Iterating yields each Currency.
class Currencies {
public:
    static constexpr const char* CurrenciesKey = "Currencies";

    /// An amount of a type, given as such or by its enumerator's name ("Gold").
    struct Entry {
        std::variant<CurrencyType, std::string_view> Type;
        std::int64_t Amount;
    };

    Currencies() = default;
    Currencies(const CurrencyId& currency, std::int64_t value) : _currencies{Currency(currency, value)} {}
    /// Adds the currencies up.
    explicit Currencies(std::span<const Currency> currencies);
    Currencies(std::initializer_list<Currency> currencies) : Currencies(std::span(currencies)) {}
    explicit Currencies(const StorageDictionary& storage);

    /// Leaves out amounts of 0; a repeated type takes the later amount.
    static Currencies FromEntries(std::initializer_list<Entry> entries);
    /// Reads "cash,100,gold,5". The empty text is the empty set.
    static std::optional<Currencies> TryParse(std::string_view text);
    static Currencies Multiply(const Currencies& currencies, const Decimal& factor,
                               const std::function<std::int64_t(const Decimal&)>& roundingFunc);

    std::int64_t GetValue(const CurrencyId& currency) const;
    void SetValue(const CurrencyId& currency, std::int64_t value);
    Currency GetCurrency(const CurrencyId& currency) const { return {currency, GetValue(currency)}; }
    Currency GetCurrency(std::integral auto index) const { return _currencies.at(static_cast<std::size_t>(index)); }
    const std::string& GetKey(int index) const { return _currencies.at(static_cast<std::size_t>(index)).Name(); }
    int KeyCount() const { return static_cast<int>(_currencies.size()); }
    std::int64_t SumValues() const;

    auto begin() const { return _currencies.begin(); }
    auto end() const { return _currencies.end(); }

    bool Contains(const CurrencyId& currency) const;
    /// Whether this is the one name held.
    bool ContainsOnly(const CurrencyId& currency) const;
    /// Whether every held name is among these.
    bool ContainsOnly(std::span<const std::string> names) const;
    /// Whether every amount is 0.
    bool IsEmpty() const;

    /// Whether any amount named by the other set differs from it.
    bool HasChanged(const Currencies& other) const { return HasChanged(other, other); }
    /// Whether the two sets differ in any currency that `compared` holds.
    bool HasChanged(const Currencies& other, const Currencies& compared) const;
    bool HasChanged(const Currencies& other, const CurrencyId& currency) const;

    Currencies Filter(const std::function<bool(const std::string&, std::int64_t)>& predicate) const;
    Currency MissingCurrency(const Currency& required) const;
    /// The shortfalls against a cost, leaving out what is covered.
    Currencies MissingCurrencies(const Currencies& required) const;
    /// The names of `caps`, each with the smaller of the two amounts.
    Currencies Cap(const Currencies& caps) const;

    StorageDictionary Serialize() const;
    /// "{cash:100,gold:5}", for logs.
    std::string ToString() const;

    Currencies operator-() const { return *this * -1; }
    Currencies& operator+=(const Currency& currency);
    Currencies& operator-=(const Currency& currency);
    Currencies& operator+=(const Currencies& other) { return *this = *this + other; }
    Currencies& operator-=(const Currencies& other) { return *this = *this - other; }
    Currencies operator+(const Currency& currency) const { return Currencies(*this) += currency; }
    Currencies operator-(const Currency& currency) const { return Currencies(*this) -= currency; }
    Currencies operator+(const Currencies& other) const;
    Currencies operator-(const Currencies& other) const;
    Currencies operator/(const Decimal& divisor) const;

    template <CurrencyScalar Factor>
    Currencies operator*(const Factor& factor) const {
        return Map([&](const Currency& currency) { return currency * factor; });
    }

    /// Equal sets hold the same amounts in the same order.
    bool operator==(const Currencies&) const = default;

private:
    struct Saved;

    Currencies Map(const std::function<Currency(const Currency&)>& change) const;

    std::vector<Currency> _currencies;
};
template <>
inline constexpr bool IsPrintable<Currencies> = true;

Currencies operator*(const CurrencyScalar auto& factor, const Currencies& currencies) {
    return currencies * factor;
}

} // namespace Mevo
