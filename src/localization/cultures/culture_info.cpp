/*
 * Turns a culture's name into ICU locale data and writes numbers, money, times and letter case by
 * it. The constructor checks the name and builds the number formatters and plural rules once, in a
 * Rules object that copies of a CultureInfo share and its methods only read. Date formats are made
 * anew for each call, and their output goes through FormatUnparted before ToPlainText cleans it as
 * it does the numbers.
 */
#include "localization/cultures/culture_info.h"

#include <fmt/format.h>
#include <unicode/datefmt.h>
#include <unicode/fpositer.h>
#include <unicode/numberformatter.h>
#include <unicode/plurrule.h>
#include <unicode/timezone.h>

#include <algorithm>
#include <array>
#include <limits>
#include <span>
#include <stdexcept>

namespace Mevo::inline Translation {
namespace {

constexpr int UsualDecimals = 2;
constexpr int MostDecimals = 99;

bool IsKnownLanguage(std::string_view language) {
    std::int32_t count = 0;
    const icu::Locale* first = icu::Locale::getAvailableLocales(count);
    return std::ranges::any_of(std::span(first, count),
                               [&](const auto& each) { return each.getLanguage() == language; });
}

// ICU answers for any well-formed name, with the rules of no language in particular.
icu::Locale FindLocale(const std::string& name) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(name, status);
    const std::string_view country = locale.getCountry();
    // ICU gives an empty three-letter code for a two-letter country it does not know. "es-419" has
    // the country "419", three characters long, and passes without that lookup.
    const bool isKnownCountry =
        country.size() != 2 || *locale.getISO3Country() != '\0'; // or none, or a region's number
    if (U_FAILURE(status) || !IsKnownLanguage(locale.getLanguage()) || !isKnownCountry) {
        throw std::invalid_argument(fmt::format("'{}' is not a known culture.", name));
    }
    // The game's dates are those of the calendar that its clocks count in.
    locale.setKeywordValue("calendar", "gregorian", status);
    return locale;
}

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string result;
    return text.toUTF8String(result);
}

/// A right-to-left culture's date keeps its direction marks: they part the day, the month and the year, which
/// ArabicShaper then sets from right to left, and it drops them.
std::string ToPlainText(icu::UnicodeString text, bool keepDirectionMarks = false) {
    if (!keepDirectionMarks)
        for (const char16_t directionMark : {u'\u200E', u'\u200F', u'\u061C'}) text.findAndReplace(directionMark, u"");
    // Few fonts have the narrow no-break space.
    return ToUtf8(text.findAndReplace(u'\u202F', u'\u00A0'));
}

// Serves plain numbers and percentages. precision() returns a changed copy, so the formatter in
// Rules stays as it was. A count of -1 becomes 2 and 120 becomes 99; 1.5 with two decimals is
// padded to "1.50" in English.
std::string FormatFixed(const icu::number::LocalizedNumberFormatter& formatter, double value, int decimals) {
    UErrorCode status = U_ZERO_ERROR;
    const auto precision =
        icu::number::Precision::fixedFraction(decimals < 0 ? UsualDecimals : std::min(decimals, MostDecimals));
    return ToPlainText(formatter.precision(precision).formatDouble(value, status).toString(status));
}

// What is not listed here counts as part of the date. A time field left out would stretch the
// date's span over the gap before the time, and the line could no longer break there.
bool IsTimeOfDayField(std::int32_t field) {
    switch (field) {
    case UDAT_HOUR_OF_DAY1_FIELD:
    case UDAT_HOUR_OF_DAY0_FIELD:
    case UDAT_MINUTE_FIELD:
    case UDAT_SECOND_FIELD:
    case UDAT_FRACTIONAL_SECOND_FIELD:
    case UDAT_AM_PM_FIELD:
    case UDAT_HOUR1_FIELD:
    case UDAT_HOUR0_FIELD:
    case UDAT_AM_PM_MIDNIGHT_NOON_FIELD:
    case UDAT_FLEXIBLE_DAY_PERIOD_FIELD: return true;
    default: return false;
    }
}

// The date and the time of day each stay on one line, so that no line ends in "31" before "mars 2024" or in "2:05"
// before "PM"; the line may still break between the two.
std::string FormatUnparted(const icu::DateFormat& format, double milliseconds, bool isRightToLeft) {
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString text;
    icu::FieldPositionIterator fields;
    format.format(milliseconds, text, &fields, status);
    struct Span {
        std::int32_t begin = std::numeric_limits<std::int32_t>::max();
        std::int32_t end = 0;
    };
    std::array<Span, 2> spans; // the date, the time of day
    for (icu::FieldPosition field; fields.next(field);) {
        // In "Mar 31, 2024, 2:05 PM" the date's fields reach from 0 to 12 and the time's from 14
        // to 21. The spaces at 3, 7 and 18 are replaced, while the one at 13 lies between the
        // spans and stays breakable.
        Span& span = spans[IsTimeOfDayField(field.getField()) ? 1 : 0];
        span.begin = std::min(span.begin, field.getBeginIndex());
        span.end = std::max(span.end, field.getEndIndex());
    }
    for (const Span& span : spans)
        for (std::int32_t i = span.begin; i < span.end; ++i)
            if (text[i] == u' ') text.setCharAt(i, u'\u00A0');
    // Comes last, because dropping direction marks would shift the indices in the spans; the loop
    // above swaps one unit for one.
    return ToPlainText(text, isRightToLeft);
}

std::shared_ptr<const icu::PluralRules> MakePluralRules(const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    std::shared_ptr<const icu::PluralRules> rules(icu::PluralRules::forLocale(locale, status));
    if (U_FAILURE(status)) throw std::invalid_argument(fmt::format("'{}' has no plural rules.", locale.getName()));
    return rules;
}

} // namespace

struct CultureInfo::Rules {
    // Must stay the first member, since the initializers below read it.
    icu::Locale locale;
    // Groups four digits too, where some locales by default leave 1234 bare. Halves go away from
    // zero: 0.125 at two decimals gives 0.13 and -0.125 gives -0.13. A negative that rounds to
    // zero loses its minus, so -0.001 shows as 0.00.
    icu::number::LocalizedNumberFormatter number = icu::number::NumberFormatter::withLocale(locale)
                                                       .grouping(UNUM_GROUPING_ON_ALIGNED)
                                                       .roundingMode(UNUM_ROUND_HALFUP)
                                                       .sign(UNUM_SIGN_NEGATIVE);
    // The unit only adds the percent sign; the scale multiplies by 100 before rounding, so 0.125
    // with one decimal gives 12.5%.
    icu::number::LocalizedNumberFormatter percent =
        number.unit(icu::MeasureUnit::getPercent()).scale(icu::number::Scale::powerOfTen(2));
    std::shared_ptr<const icu::PluralRules> plurals = MakePluralRules(locale);
};

// FindLocale reads _name, not the moved-from parameter, so _name must stay declared before _rules.
CultureInfo::CultureInfo(std::string name)
    : _name(std::move(name)), _rules(std::make_shared<Rules>(Rules{.locale = FindLocale(_name)})) {}

std::string_view CultureInfo::TwoLetterISOLanguageName() const {
    // A language without a two-letter code gives three letters, such as "fil". The view points
    // into the shared rules and must not outlive them.
    return _rules->locale.getLanguage();
}

bool CultureInfo::IsRightToLeft() const {
    return _rules->locale.isRightToLeft();
}

std::string CultureInfo::FormatInteger(std::int64_t value) const {
    UErrorCode status = U_ZERO_ERROR;
    // The temporary string borrows the formatted number's buffer, which lives only until this
    // statement ends, so it must not be kept in a variable.
    return ToPlainText(_rules->number.formatInt(value, status).toTempString(status));
}

std::string CultureInfo::FormatNumber(double value, int decimals) const {
    return FormatFixed(_rules->number, value, decimals);
}

std::string CultureInfo::FormatPercent(double fraction, int decimals) const {
    return FormatFixed(_rules->percent, fraction, decimals);
}

std::string CultureInfo::FormatCurrency(const Decimal& amount, std::string_view currencyCode) const {
    if (currencyCode.size() != 3) throw std::invalid_argument(fmt::format("'{}' is no currency code.", currencyCode));
    UErrorCode status = U_ZERO_ERROR;
    const icu::CurrencyUnit currency(icu::StringPiece(currencyCode.data(), std::int32_t(currencyCode.size())), status);
    if (U_FAILURE(status)) throw std::invalid_argument(fmt::format("'{}' is no currency code.", currencyCode));
    // The decimal's own digits, so that no price passes through a binary fraction.
    const std::string digits = amount.ToString();
    // No precision is set, so the currency's own number of decimals applies: 2.5 US dollars show
    // two, while yen show none.
    return ToPlainText(_rules->number.unit(currency).formatDecimal(digits, status).toString(status));
}

std::string CultureInfo::PluralCategory(std::int64_t count) const {
    std::string category;
    // The cast picks between the overloads for double and 32-bit integers; a double is exact up to
    // 2^53. Polish gives "few" for 22 and "many" for 5.
    return _rules->plurals->select(static_cast<double>(count)).toUTF8String(category);
}

std::string CultureInfo::FormatShortTime(DateTime time) const {
    const std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, _rules->locale));
    if (!format) return fmt::format("{:02}:{:02}", time.Hour(), time.Minute());
    // Without this, ICU would shift the time to the device's zone. The time of day is passed as
    // milliseconds into 1 January 1970: 14:05 is 50,700,000 and comes out as 14:05 again.
    format->setTimeZone(*icu::TimeZone::getGMT());
    return FormatUnparted(*format, time.TimeOfDay().TotalMilliseconds(), IsRightToLeft());
}

std::string CultureInfo::FormatDateAndTime(DateTime time) const {
    const std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateTimeInstance(icu::DateFormat::kMedium, icu::DateFormat::kShort, _rules->locale));
    if (!format) {
        return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}", time.Year(), time.Month(), time.Day(), time.Hour(),
                           time.Minute());
    }
    format->setTimeZone(*icu::TimeZone::getGMT());
    // ICU counts milliseconds from the Unix epoch, negative before it. The cast to double keeps
    // fractions that an integer division would drop.
    return FormatUnparted(*format, double(time.Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerMillisecond,
                          IsRightToLeft());
}

std::string CultureInfo::ToUpper(std::string_view text) const {
    return ToUtf8(icu::UnicodeString::fromUTF8(text).toUpper(_rules->locale));
}

std::string CultureInfo::ToLower(std::string_view text) const {
    return ToUtf8(icu::UnicodeString::fromUTF8(text).toLower(_rules->locale));
}

} // namespace Mevo::inline Translation
