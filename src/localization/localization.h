// The current language, and the maker of every text that the player reads.
//
//     auto greeting = Localization::Format(Localization::Key("welcome_back"), {Localization::Integer(population)});
#pragma once

#include "engine/events/event.h"
#include "engine/math/color.h"
#include "localization/cultures/culture.h"
#include "localization/localized_string.h"
#include "values/currencies.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Mevo {

class Properties;

inline namespace Translation {

/// Reads the list of cultures and the English texts on first use. Main thread only.
class Localization {
public:
    using Culture = Translation::Culture;

    static constexpr const char* NCashKey = "n_cash";
    static constexpr const char* NDiamondsKey = "n_diamonds";
    static constexpr const char* NXPKey = "n_experience";

    Localization() = delete;

    /// Never empty.
    static const std::vector<Culture>& AvailableCultures();
    /// The one that best fits the device's languages.
    static const Culture& GetSystemDefaultCulture();

    /// Null until the player's settings set it. Numbers, times and letter case cannot be translated before that.
    static const Culture* CurrentCulture();
    /// Throws std::invalid_argument for a culture that is not one of AvailableCultures.
    static void SetCurrentCulture(const Culture& culture);
    static Event<const Culture&>& CurrentCultureChangedEvent();
    /// Arabic or Persian, whose texts must pass through ArabicShaper.
    static bool IsCurrentCultureArabic();

    /// Looked up in the current language, then in English; a key that neither has logs an error and shows as itself.
    static ILocalizedString Key(std::string key);
    /// Picks the wording for that count: "key$1", else that of the count's plural category in the language
    /// ("key$one", "key$few"), else "key$n", else "key". Format fills the number in.
    static ILocalizedString PluralKey(std::string key, std::int64_t count);
    static ILocalizedString Literal(std::string literal);
    /// What the player typed or must type as it is, such as an address or a code, and what comes from outside the
    /// game, such as another game's name or a price that the store wrote: it keeps its own characters, digits
    /// included, in every language.
    static ILocalizedString Verbatim(std::string text);

    /// Fills "{0}", "{1}" and so on.
    static ILocalizedString Format(ILocalizedString format, std::vector<ILocalizedString> args = {});
    static ILocalizedString Format(std::string literal, std::vector<ILocalizedString> args = {});
    static ILocalizedString Concat(std::vector<ILocalizedString> args);

    static ILocalizedString Integer(int value);
    static ILocalizedString Integer(std::int64_t value);
    static ILocalizedString Integer(std::size_t count) { return Integer(static_cast<std::int64_t>(count)); }
    static ILocalizedString Float(float value, int decimals);
    static ILocalizedString Float(double value, int decimals);
    /// 25 is 25 percent.
    static ILocalizedString Percentage(int percent);
    /// 0.25 is 25 percent.
    static ILocalizedString Percentage(float fraction, int decimals);
    /// As the culture writes money: "1,99 $" in German, "US$ 1,99" in Brazil. The code is ISO 4217's, such as "USD".
    static ILocalizedString Price(const Decimal& amount, std::string currencyCode);

    /// The time of day alone.
    static ILocalizedString ShortDateTime(DateTime time);
    /// The date and the time of day.
    static ILocalizedString DateAndTime(DateTime time);
    /// The largest unit: "2h". A negative duration shows as zero does.
    static ILocalizedString ShortTimeSpan(Mevo::TimeSpan timeSpan);
    /// The two largest units: "2h 5m".
    static ILocalizedString TimeSpan(Mevo::TimeSpan timeSpan, bool hideSecondPartWhenZero);
    /// Down to seconds: "1d 2h 5m 30s".
    static ILocalizedString FullTimeSpan(Mevo::TimeSpan timeSpan, bool hidePartWhenZero);

    static ILocalizedString ToUpper(ILocalizedString original);
    static ILocalizedString ToLower(ILocalizedString original);
    static ILocalizedString FirstCharToUpper(ILocalizedString original);
    static ILocalizedString Colored(ILocalizedString original, Color color);

    /// The amount with its unit: "1,200 coins".
    static ILocalizedString Currency(const Mevo::Currency& currency);
    static ILocalizedString Currency(const Currencies& currencies, CurrencyType type);

private:
    class RawKeyString;

    static std::string TranslateInternal(const std::string& key);
    static std::string TranslatePluralInternal(const std::string& key, std::int64_t count);
};

} // namespace Translation

/// The amount alone.
ILocalizedString LocalizedCurrency(const Currency& currency);
ILocalizedString LocalizedCurrency(const Currencies& currencies, CurrencyType type);
/// The name alone. One that the game and the balance do not know logs an error and shows as it is.
ILocalizedString LocalizedCurrencyName(const Currency& currency, const Properties& properties);

namespace EnumExtentions {
ILocalizedString ToLocalizedString(CurrencyType currency);
} // namespace EnumExtentions

} // namespace Mevo
