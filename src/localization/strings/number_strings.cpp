// The localized strings that show a number.
#include "core/text/number_text.h"
#include "localization/strings/sources.h"

#include <fmt/format.h>

namespace Mevo::inline Translation {
namespace {

class RawIntegerString final : public ILocalizedString::Source {
public:
    RawIntegerString(const char* kind, std::int64_t value) : _kind(kind), _value(value) {}

    // The number is kept raw and formatted on each call. CurrentCultureInfo throws
    // std::logic_error while no culture is current, whereas ToString needs no culture.
    std::string Translate() const override { return CurrentCultureInfo().FormatInteger(_value); }
    std::string ToString() const override { return fmt::format("[{}={}]", _kind, _value); }

private:
    // Not owned: it must point to text that lives as long as the string, as the literals passed
    // below do.
    const char* _kind;
    std::int64_t _value;
};

class RawFractionString final : public ILocalizedString::Source {
public:
    using Style = std::string (CultureInfo::*)(double, int) const;

    RawFractionString(const char* kind, Style style, double value, int decimals)
        : _kind(kind), _style(style), _value(value), _decimals(decimals) {}

    // Calls whichever CultureInfo method the factory chose, so plain numbers and percentages share
    // this class and differ only in _style and the label.
    std::string Translate() const override { return (CurrentCultureInfo().*_style)(_value, _decimals); }
    std::string ToString() const override { return fmt::format("[{}={},Decimals={}]", _kind, _value, _decimals); }

private:
    const char* _kind;
    Style _style;
    double _value;
    int _decimals;
};

class RawPriceString final : public ILocalizedString::Source {
public:
    RawPriceString(const Decimal& amount, std::string currencyCode)
        : _amount(amount), _currencyCode(std::move(currencyCode)) {}

    std::string Translate() const override { return CurrentCultureInfo().FormatCurrency(_amount, _currencyCode); }
    std::string ToString() const override { return fmt::format("[Price={} {}]", _amount.ToString(), _currencyCode); }

private:
    Decimal _amount;
    std::string _currencyCode;
};

// A cast would make 0.145f into 0.14499999..., which rounds the other way.
double AsWritten(float value) {
    // The float is written out as text and that text is read back as a double, so the double is
    // the one nearest to the written digits.
    return ParseNumber<double>(ToInvariantString(value), FloatingGrammar);
}

} // namespace

ILocalizedString Localization::Integer(int value) {
    // The value widens to 64 bits without loss. Only the label, IntegerString or LongString, tells
    // in a log which overload made the string.
    return MakeString<RawIntegerString>("IntegerString", value);
}

ILocalizedString Localization::Integer(std::int64_t value) {
    return MakeString<RawIntegerString>("LongString", value);
}

ILocalizedString Localization::Float(float value, int decimals) {
    return MakeString<RawFractionString>("FloatString", &CultureInfo::FormatNumber, AsWritten(value), decimals);
}

ILocalizedString Localization::Float(double value, int decimals) {
    // A double is already what the formatter takes, so it needs no trip through text.
    return MakeString<RawFractionString>("DoubleString", &CultureInfo::FormatNumber, value, decimals);
}

ILocalizedString Localization::Percentage(int percent) {
    // The cast comes before the division, because 7 / 100 in whole numbers is 0. The result,
    // 0.07f, then goes through AsWritten, which hands on 0.07 where a plain cast would give about
    // 0.0700000003.
    return Percentage(static_cast<float>(percent) / 100, 0);
}

// Takes a fraction, not a percentage: 0.25 stands for 25 percent, which is what the whole-number
// overload passes for 25.
ILocalizedString Localization::Percentage(float fraction, int decimals) {
    return MakeString<RawFractionString>("PercantageString", &CultureInfo::FormatPercent, AsWritten(fraction),
                                         decimals);
}

ILocalizedString Localization::Price(const Decimal& amount, std::string currencyCode) {
    return MakeString<RawPriceString>(amount, std::move(currencyCode));
}

} // namespace Mevo::inline Translation
