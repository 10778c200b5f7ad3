// How one locale writes numbers, times and letter case.
#pragma once

#include "engine/time/date_time.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Mevo::inline Translation {

/// Always with Latin digits and without direction marks: ArabicShaper converts digits and reverses lines itself.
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
