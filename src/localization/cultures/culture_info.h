// How one locale writes numbers, times and letter case.
#pragma once

#include "core/numbers/decimal.h"
#include "engine/time/date_time.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Mevo::inline Translation {

/// In the culture's own digits and separators, the Arabic-Indic ones included, and without direction marks, since
/// ArabicShaper reverses lines itself; only the dates and times of a right-to-left culture keep theirs, which tell the
/// shaper how their parts run. Dates are in the Gregorian calendar, whatever the culture's usual one.
class CultureInfo {
public:
    /// Takes a name such as "en-US". Throws std::invalid_argument for one that is no known locale.
    explicit CultureInfo(std::string name);

    const std::string& Name() const { return _name; }
    std::string_view TwoLetterISOLanguageName() const;
    bool IsRightToLeft() const;

    // With group separators; halves round away from zero. A negative count of decimals means the usual two.
    std::string FormatInteger(std::int64_t value) const;
    std::string FormatNumber(double value, int decimals) const;
    std::string FormatPercent(double fraction, int decimals) const;
    /// The amount in the currency of that ISO 4217 code, with its sign where the culture puts it: "1,99 $",
    /// "US$ 1,99". Throws std::invalid_argument for a code that is not three letters.
    std::string FormatCurrency(const Decimal& amount, std::string_view currencyCode) const;

    /// The culture's plural category of a count: "zero", "one", "two", "few", "many" or "other".
    std::string PluralCategory(std::int64_t count) const;

    /// Hours and minutes.
    std::string FormatShortTime(DateTime time) const;
    /// The day, month and year, then hours and minutes, as the culture writes them. The time is shown as it is.
    std::string FormatDateAndTime(DateTime time) const;

    std::string ToUpper(std::string_view text) const;
    std::string ToLower(std::string_view text) const;

private:
    struct Rules;

    std::string _name;
    std::shared_ptr<const Rules> _rules;
};

} // namespace Mevo::inline Translation
