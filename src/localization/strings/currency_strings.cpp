// The localized strings that show a currency's amount or name.
#include "engine/log/log.h"
#include "localization/strings/sources.h"
#include "properties/objects/building_material_properties.h"
#include "properties/properties.h"

namespace Mevo {
namespace {

/// Another text, marked in logs as belonging to a currency.
class CurrencyString final : public ILocalizedString::Source {
public:
    CurrencyString(const char* kind, ILocalizedString localized) : _kind(kind), _localized(std::move(localized)) {}

    // Translated anew on each call, so a change of culture shows the next time the text is asked
    // for.
    std::string Translate() const override { return _localized.Translate(); }
    // The wrapped string's own debug form is nested inside: the name built from the key "cash"
    // reads [CurrencyName=[KeyString=cash]].
    std::string ToString() const override { return fmt::format("[{}={}]", _kind, _localized.ToString()); }

private:
    // Only the pointer is kept, so the text must outlive this string. Both uses in this file pass
    // a string literal.
    const char* _kind;
    ILocalizedString _localized;
};

// Tries the enum's own names first, then the properties stored under the currency's name. When
// both fail, it logs an error and shows the raw name, so the caller still gets a usable string.
ILocalizedString NameOf(const Currency& currency, const Properties& properties) {
    if (const auto type = FindCurrencyType(currency.Name())) return EnumExtentions::ToLocalizedString(*type);
    if (const auto* material = properties.GetProperties<BaseCurrencyProperties>(currency.Name())) {
        return Localization::Key(material->StringReference());
    }
    Log::Error("No translation found for {}", currency);
    return Localization::Literal(currency.Name());
}

} // namespace

ILocalizedString LocalizedCurrency(const Currency& currency) {
    return MakeString<CurrencyString>("CurrencyAmount", Localization::Integer(currency.Amount()));
}

ILocalizedString LocalizedCurrency(const Currencies& currencies, CurrencyType type) {
    return LocalizedCurrency(currencies.GetCurrency(type));
}

ILocalizedString LocalizedCurrencyName(const Currency& currency, const Properties& properties) {
    return MakeString<CurrencyString>("CurrencyName", NameOf(currency, properties));
}

ILocalizedString Localization::Currency(const Mevo::Currency& currency) {
    // By count, for the languages whose noun changes with the number.
    ILocalizedString amount = LocalizedCurrency(currency);
    // The amount does two jobs: as a number it picks the plural form of the key, and as a
    // localized string it fills that form's argument. For 5 Cash, the form for 5 is chosen and the
    // text of 5 is put into it.
    const auto named = [&](const char* key) { return Format(PluralKey(key, currency.Amount()), {amount}); };
    if (currency.IsMatchingName(CurrencyType::Cash)) return named(NCashKey);
    if (currency.IsMatchingName(CurrencyType::Gold)) return named(NDiamondsKey);
    if (currency.IsMatchingName(CurrencyType::XP)) return named(NXPKey);
    // A currency without a counted noun shows its bare amount.
    return amount;
}

ILocalizedString Localization::Currency(const Currencies& currencies, CurrencyType type) {
    return Currency(currencies.GetCurrency(type));
}

ILocalizedString EnumExtentions::ToLocalizedString(CurrencyType currency) {
    switch (currency) {
    case CurrencyType::Cash: return Localization::Key("cash");
    case CurrencyType::XP: return Localization::Key("experience");
    case CurrencyType::Gold: return Localization::Key("diamonds");
    }
    // Reached only by a value outside the three cases, since each of them returns.
    Log::Error("No translation for {}", currency);
    return Localization::Literal(ToCurrencyName(currency));
}

} // namespace Mevo
