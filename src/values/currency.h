// An amount of one currency: a price, a reward or a holding.
#pragma once

#include "values/amounts.h"
#include "values/currency_type.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Mevo {

class Currencies;
class Currency;
class StorageDictionary;

/// A parameter that names a currency: its name, its type, or any amount of it.
class CurrencyId {
public:
    CurrencyId(std::string name) : _name(std::move(name)) {}
    CurrencyId(std::string_view name) : _name(name) {}
    CurrencyId(const char* name) : _name(name) {}
    CurrencyId(CurrencyType type) : _name(EnumExtentions::ToCurrencyName(type)) {}
    CurrencyId(const Currency& currency);

    const std::string& Name() const { return _name; }

private:
    std::string _name;
};

class Currency {
public:
    static constexpr const char* NameKey = "Name";
    static constexpr const char* AmountKey = "Amount";

    /// Nothing of no currency.
    Currency() = default;
    Currency(const CurrencyId& currency, std::int64_t amount) : _name(currency.Name()), _amount(amount) {}
    explicit Currency(const StorageDictionary& storage);

    static Currency Empty(const CurrencyId& currency) { return {currency, 0}; }
    /// Reads "gold,25". The empty text is the nameless currency.
    static std::optional<Currency> TryParse(std::string_view text);

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    std::int64_t Amount() const { return _amount; }
    void SetAmount(std::int64_t amount) { _amount = amount; }

    bool IsEmpty() const { return _amount == 0; }
    /// A nameless currency matches nothing.
    bool IsMatchingName(const CurrencyId& currency) const;
    /// Whether this does not cover the required amount.
    bool IsMissingCurrency(const Currency& required) const;
    /// How much this falls short of the required amount; 0 when it does not.
    Currency MissingCurrency(const Currency& required) const;
    Currency Cap(std::int64_t cap) const;
    Currencies ToCurrencies() const;

    StorageDictionary Serialize() const;
    /// "{gold:5}", for logs.
    std::string ToString() const;
    std::size_t GetHashCode() const;

    bool operator==(const Currency&) const = default;

private:
    struct Saved;
    std::string _name;
    std::int64_t _amount = 0;
};
template <>
inline constexpr bool IsPrintable<Currency> = true;

Currency operator-(const Currency& currency);

/// Sums and differences throw std::invalid_argument unless the names match.
Currency operator+(const Currency& left, const Currency& right);
Currency operator-(const Currency& left, const Currency& right);

Currency operator+(const Currency& currency, std::int64_t amount);
Currency operator-(const Currency& currency, std::int64_t amount);

/// Products and quotients are truncated toward zero; a float works in single precision.
Currency operator*(const Currency& currency, float factor);
Currency operator/(const Currency& currency, float divisor);
Currency operator*(const Currency& currency, const Decimal& factor);
Currency operator/(const Currency& currency, const Decimal& divisor);

Currency operator*(const Currency& currency, std::integral auto factor) {
    return {currency, Amounts::Multiply(currency.Amount(), static_cast<std::int64_t>(factor))};
}
Currency operator/(const Currency& currency, std::integral auto divisor) {
    return {currency, Amounts::Divide(currency.Amount(), static_cast<std::int64_t>(divisor))};
}

template <class T>
concept CurrencyScalar = std::integral<T> || std::same_as<T, float> || std::same_as<T, Decimal>;

/// A number on the left means the same as on the right, also in a difference or a quotient.
inline Currency operator+(std::int64_t amount, const Currency& currency) {
    return currency + amount;
}
inline Currency operator-(std::int64_t amount, const Currency& currency) {
    return currency - amount;
}
Currency operator*(const CurrencyScalar auto& factor, const Currency& currency) {
    return currency * factor;
}
Currency operator/(const CurrencyScalar auto& divisor, const Currency& currency) {
    return currency / divisor;
}

} // namespace Mevo

template <>
struct std::hash<Mevo::Currency> {
    std::size_t operator()(const Mevo::Currency& currency) const { return currency.GetHashCode(); }
};
