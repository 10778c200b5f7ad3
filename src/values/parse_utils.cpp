/*
 * Looks up a currency type by name. A failure logs an error and sets the type to Cash, so only the
 * returned bool tells it from real cash.
 */
#include "values/parse_utils.h"

#include "engine/log/log.h"

namespace Mevo::ParseUtils {

bool ParseCurrencyType(std::string_view currencyName, CurrencyType& type) {
    const auto found = FindCurrencyType(currencyName);
    if (!found) {
        Log::Error("{} cannot be parsed to a CurrencyType.", currencyName);
    }
    type = found.value_or(CurrencyType::Cash);
    return found.has_value();
}

bool ParseCurrencyType(const Currency& currency, CurrencyType& type) {
    return ParseCurrencyType(currency.Name(), type);
}

} // namespace Mevo::ParseUtils
