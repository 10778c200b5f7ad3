/*
 * Handles one named amount: parsing, storing, comparing and calculating. Operators between two
 * currencies first insist on matching names and then pass the bare amount to the overload that
 * does the sum. Whole-number steps go through Amounts and stop at its limits, while float and
 * Decimal results are cut down to whole amounts by Truncate.
 */
#include "values/currency.h"

#include "core/numbers/decimal.h"
#include "core/text/parsing_utils.h"
#include "core/text/strings.h"
#include "persistence/storage/stored_field.h"
#include "values/currencies.h"

#include <algorithm>
#include <stdexcept>

namespace Mevo {
namespace {

void RequireMatchingNames(const Currency& left, const Currency& right) {
    if (!left.IsMatchingName(right)) {
        throw std::invalid_argument("Left Currency's name doesn't match right currency's name.");
    }
}

} // namespace

// Takes just the name, which lets a Currency be passed wherever a name is wanted, as in
// `{required, amount}` below.
CurrencyId::CurrencyId(const Currency& currency) : _name(currency.Name()) {}

struct Currency::Saved {
    static constexpr FieldList Fields{Field(&Currency::_name, NameKey, "unknown"),
                                      Field(&Currency::_amount, AmountKey)};
};

Currency::Currency(const StorageDictionary& storage) {
    Saved::Fields.Restore(storage, *this);
}

std::optional<Currency> Currency::TryParse(std::string_view text) {
    if (text.empty()) {
        // Empty text is a valid default currency and not a failure; the failures are a piece count
        // other than two and an unreadable amount.
        return Currency();
    }
    const auto pieces = Strings::Split(text, ',');
    if (pieces.size() != 2) {
        return std::nullopt;
    }
    const auto amount = ParsingUtils::TryParseLong(pieces[1]);
    return amount ? std::optional(Currency(pieces[0], *amount)) : std::nullopt;
}

bool Currency::IsMatchingName(const CurrencyId& currency) const {
    // A currency without a name matches nothing, not even another one without a name, so adding
    // two such currencies throws.
    return !_name.empty() && _name == currency.Name();
}

bool Currency::IsMissingCurrency(const Currency& required) const {
    // Another name counts as missing whatever the amounts are, even when 0 is required.
    return !IsMatchingName(required) || _amount < required._amount;
}

Currency Currency::MissingCurrency(const Currency& required) const {
    // Names are not compared here: the result has the required name, and a surplus gives 0.
    // Holding 30 of 100 leaves 70, holding 120 leaves 0.
    return {required, std::max<std::int64_t>(Amounts::Subtract(required._amount, _amount), 0)};
}

Currency Currency::Cap(std::int64_t cap) const {
    return {_name, std::min(_amount, cap)};
}

Currencies Currency::ToCurrencies() const {
    return Currencies(_name, _amount);
}

StorageDictionary Currency::Serialize() const {
    StorageDictionary storage;
    Saved::Fields.Write(storage, *this);
    return storage;
}

std::string Currency::ToString() const {
    return fmt::format("{{{}:{}}}", _name, _amount);
}

// Built from the name and the amount alone, so currencies that agree in both have the same hash.
std::size_t Currency::GetHashCode() const {
    return std::hash<std::string>()(_name) + std::hash<std::int64_t>()(_amount);
}

Currency operator-(const Currency& currency) {
    return currency * -1;
}

Currency operator+(const Currency& left, const Currency& right) {
    RequireMatchingNames(left, right);
    return left + right.Amount();
}

Currency operator-(const Currency& left, const Currency& right) {
    RequireMatchingNames(left, right);
    return left - right.Amount();
}

Currency operator+(const Currency& currency, std::int64_t amount) {
    return {currency, Amounts::Add(currency.Amount(), amount)};
}

Currency operator-(const Currency& currency, std::int64_t amount) {
    return {currency, Amounts::Subtract(currency.Amount(), amount)};
}

Currency operator*(const Currency& currency, float factor) {
    // The fraction is dropped towards 0: 5 times 1.5 gives 7, and -5 times 1.5 gives -7.
    return {currency, Amounts::Truncate(static_cast<float>(currency.Amount()) * factor)};
}

Currency operator/(const Currency& currency, float divisor) {
    // A divisor of 0 does not throw. A positive amount becomes infinity and ends at the highest
    // amount, and 0 divided by 0 is not a number and gives 0.
    return {currency, Amounts::Truncate(static_cast<float>(currency.Amount()) / divisor)};
}

Currency operator*(const Currency& currency, const Decimal& factor) {
    return {currency, Amounts::Truncate(Decimal(currency.Amount()) * factor)};
}

Currency operator/(const Currency& currency, const Decimal& divisor) {
    return {currency, Amounts::Truncate(Decimal(currency.Amount()) / divisor)};
}

} // namespace Mevo
