// The localized strings that show a time of day or a duration.
#include "localization/strings/sources.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <vector>

namespace Mevo::inline Translation {
namespace {

/// A date-time as the current culture writes it: its short time, or its date and time.
class RawDateTimeString final : public ILocalizedString::Source {
public:
    enum class Shown : bool { ShortTime, DateAndTime };

    RawDateTimeString(DateTime time, Shown shown) : _time(time), _shown(shown) {}

    std::string Translate() const override {
        const auto& culture = CurrentCultureInfo();
        // The culture decides the order, separators and clock style; this class only picks which
        // of its two formats to use.
        return _shown == Shown::ShortTime ? culture.FormatShortTime(_time) : culture.FormatDateAndTime(_time);
    }

    // Fixed patterns that need no current culture, so logs read the same in every language. The
    // short form also lists the date and the seconds.
    std::string ToString() const override {
        if (_shown == Shown::ShortTime)
            return fmt::format("[ShortDate={:02}/{:02}/{:04} {:02}:{:02}:{:02}]", _time.Month(), _time.Day(),
                               _time.Year(), _time.Hour(), _time.Minute(), _time.Second());
        return fmt::format("[DateAndTime={:04}-{:02}-{:02} {:02}:{:02}]", _time.Year(), _time.Month(), _time.Day(),
                           _time.Hour(), _time.Minute());
    }

private:
    DateTime _time;
    Shown _shown;
};

/// A duration in its largest units, each written by its unit's text.
class RawTimeSpanString final : public ILocalizedString::Source {
public:
    // A negative span, such as the time left to a moment already past, becomes zero here. Shown
    // relies on this: it tests only for counts above zero.
    RawTimeSpanString(TimeSpan span, bool hidePartWhenZero, int showParts)
        : _span(std::max(span, TimeSpan::Zero())), _hidePartWhenZero(hidePartWhenZero), _showParts(showParts) {}

    std::string Translate() const override {
        const std::vector<Part> shown = Shown();
        std::string text;
        for (const Part& part : shown)
            if (part.key) text += (text.empty() ? "" : " ") + part.Translate();
        return text;
    }

    std::string ToString() const override {
        // Days appear only when there are some: 1 day, 2 hours, 3 minutes and 4 seconds give
        // 1.02:03:04, and without the day 02:03:04.
        return fmt::format("[TimeSpan={}{:02}:{:02}:{:02},HideZero={},#Parts={}]",
                           _span.Days() > 0 ? fmt::format("{}.", _span.Days()) : "", _span.Hours(), _span.Minutes(),
                           _span.Seconds(), _hidePartWhenZero ? "True" : "False", _showParts);
    }

private:
    struct Part {
        /// Null for a part that shows nothing.
        const char* key;
        int count;

        std::string Translate() const {
            // The unit's translation is the format and the count its argument, so each language
            // places the number itself. The digits come from std::to_string, without the culture's
            // grouping.
            return Localization::Format(Localization::Key(key), {Localization::Literal(std::to_string(count))})
                .Translate();
        }
    };

    static bool IsPositive(const Part& part) { return part.count > 0; }

    // Picks the parts to write, starting at the largest unit that is not zero. With two parts, 1
    // day 2 hours 3 minutes gives days and hours, and 45 seconds gives an empty minutes part and
    // 45 seconds.
    std::vector<Part> Shown() const {
        const std::array<Part, 4> parts{{{"day_symbol", _span.Days()},
                                         {"hour_symbol", _span.Hours()},
                                         {"minute_symbol", _span.Minutes()},
                                         {"second_symbol", _span.Seconds()}}};
        const auto seconds = parts.end() - 1;
        const auto minutes = parts.end() - 2;
        // The search stops at the seconds, and its end is a real element, so the result can be
        // read even when nothing was positive. 45 seconds gives 45 seconds, and a zero span gives
        // 0 seconds.
        if (_showParts == 1) return {*std::find_if(parts.begin(), seconds, IsPositive)};

        // Below a minute the minutes count as a part all the same, but show nothing, not even their separator.
        const auto first = std::find_if(parts.begin(), minutes, IsPositive);
        // The search ends at the minutes in the same way. If they too are zero, a part with a null
        // key takes their place, and Translate skips it.
        std::vector<Part> shown{IsPositive(*first) ? *first : Part{nullptr, 0}};
        // Counts from the first part, the empty one included, and stops at the seconds, so a span
        // that starts at hours has at most three parts even when four are allowed.
        for (auto part = first + 1; part != parts.end() && part - first < _showParts; ++part) {
            // The first zero ends the list, and later parts are dropped with it: 1 day 0 hours 5
            // minutes shows only the day. A zero span with this flag set gives an empty text.
            if (_hidePartWhenZero && !IsPositive(*part)) break;
            shown.push_back(*part);
        }
        return shown;
    }

    TimeSpan _span;
    bool _hidePartWhenZero;
    int _showParts;
};

} // namespace

ILocalizedString Localization::ShortDateTime(DateTime time) {
    return MakeString<RawDateTimeString>(time, RawDateTimeString::Shown::ShortTime);
}

ILocalizedString Localization::DateAndTime(DateTime time) {
    return MakeString<RawDateTimeString>(time, RawDateTimeString::Shown::DateAndTime);
}

ILocalizedString Localization::ShortTimeSpan(Mevo::TimeSpan timeSpan) {
    // The flag has no effect here, because Shown returns for a single part before it reads it.
    return MakeString<RawTimeSpanString>(timeSpan, false, 1);
}

ILocalizedString Localization::TimeSpan(Mevo::TimeSpan timeSpan, bool hideSecondPartWhenZero) {
    // For 3 hours 0 minutes, false shows both parts and true only the hours.
    return MakeString<RawTimeSpanString>(timeSpan, hideSecondPartWhenZero, 2);
}

ILocalizedString Localization::FullTimeSpan(Mevo::TimeSpan timeSpan, bool hidePartWhenZero) {
    return MakeString<RawTimeSpanString>(timeSpan, hidePartWhenZero, 4);
}

} // namespace Mevo::inline Translation
