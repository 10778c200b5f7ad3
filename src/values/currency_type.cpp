/*
 * Converts between currency types and lowercase names; the search compares against the function
 * that produces the names, so both directions agree.
 */
#include "values/currency_type.h"

namespace Mevo {

std::optional<CurrencyType> FindCurrencyType(std::string_view currencyName) {
    for (const CurrencyType type : AllCurrencyTypes) {
        if (EnumExtentions::ToCurrencyName(type) == currencyName) {
            return type;
        }
    }
    return std::nullopt;
}

std::string EnumExtentions::ToCurrencyName(CurrencyType currency) {
    switch (currency) {
    case CurrencyType::Cash: return "cash";
    case CurrencyType::XP: return "xp";
    case CurrencyType::Gold: return "gold";
    }
    // A value outside the enumeration ends up here and becomes its number.
    return ToString(currency);
}

} // namespace Mevo
