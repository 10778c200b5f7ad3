// Turns a currency's name back into its type, for callers that expect one of the game's own three.
#pragma once

#include "values/currency.h"

namespace Mevo::ParseUtils {

/// Any other name logs an error, sets the type to Cash and gives false.
bool ParseCurrencyType(std::string_view currencyName, CurrencyType& type);
bool ParseCurrencyType(const Currency& currency, CurrencyType& type);

} // namespace Mevo::ParseUtils
