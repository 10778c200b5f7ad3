#include "core/json/json_helper.h"

#include "core/collections/projections.h"
#include "core/json/json_tool.h"
#include "core/text/number_text.h"
#include "core/text/strings.h"

#include <unicode/dcfmtsym.h>

#include <cmath>
#include <limits>

namespace Mevo::Json {
namespace {

const Value Missing;

std::optional<int> ReadInt(const Value& value) {
    using Limits = std::numeric_limits<int>;
    if (const auto* text = value.GetIf<std::string>()) return TryParseNumber<int>(*text, IntegerGrammar);
    if (const auto* number = value.GetIf<double>()) {
        const double whole = std::trunc(*number);
        if (whole >= Limits::min() && whole <= Limits::max()) return static_cast<int>(whole);
    }
    return std::nullopt;
}

std::optional<double> ParseInDeviceCulture(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(status);
    std::string point;
    std::string group;
    symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol).toUTF8String(point);
    symbols.getSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol).toUTF8String(group);
    if (U_FAILURE(status) || point.empty() || group.empty()) return std::nullopt;

    std::string invariant;
    while (!text.empty()) {
        if (text.starts_with(point) || text.starts_with(group)) {
            const bool isPoint = text.starts_with(point);
            invariant += isPoint ? '.' : ',';
            text.remove_prefix((isPoint ? point : group).size());
        } else if (text.front() == '.' || text.front() == ',') {
            return std::nullopt;
        } else {
            invariant += text.front();
            text.remove_prefix(1);
        }
    }
    return TryParseNumber<double>(invariant, {.groups = true, .fraction = true, .exponent = true});
}

} // namespace

JsonHelper::JsonHelper(std::string_view text) : JsonHelper(FromValue(Decode(text))) {}

JsonHelper JsonHelper::FromValue(Value root) {
    return JsonHelper(std::make_shared<const Value>(std::move(root)));
}

std::optional<JsonHelper> JsonHelper::GetObject(std::string_view key) const {
    const Value& value = LocateProperty(key);
    if (value.IsNull()) return std::nullopt;
    return JsonHelper(std::shared_ptr<const Value>(_jsonObj, &value));
}

const Array* JsonHelper::GetArrayAsList(std::string_view key) const {
    const Value& value = LocateProperty(key);
    return value.IsNull() ? nullptr : &value.Get<Array>();
}

int JsonHelper::GetArrayCount(std::string_view key) const {
    const Array* array = GetArrayAsList(key);
    return array ? static_cast<int>(array->size()) : 0;
}

std::optional<std::vector<int>> JsonHelper::GetIntArray(std::string_view key) const {
    const Array* array = GetArrayAsList(key);
    if (!array) return std::nullopt;
    return VostLinq::Select(*array, [](const Value& element) { return ReadInt(element).value_or(0); });
}

std::string JsonHelper::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value& value = LocateProperty(key);
    if (const auto* text = value.GetIf<std::string>()) return *text;
    if (const auto* number = value.GetIf<double>()) return ToInvariantString(*number);
    return std::string(defaultValue);
}

int JsonHelper::GetInt(std::string_view key, int defaultValue) const {
    return ReadInt(LocateProperty(key)).value_or(defaultValue);
}

std::uint32_t JsonHelper::GetUInt(std::string_view key, std::uint32_t defaultValue) const {
    return static_cast<std::uint32_t>(GetInt(key, static_cast<int>(defaultValue)));
}

double JsonHelper::GetDouble(std::string_view key, double defaultValue) const {
    const Value& value = LocateProperty(key);
    if (const auto* text = value.GetIf<std::string>()) return ParseInDeviceCulture(*text).value_or(defaultValue);
    const auto* number = value.GetIf<double>();
    return number ? *number : defaultValue;
}

bool JsonHelper::GetBool(std::string_view key, bool defaultValue) const {
    const Value& value = LocateProperty(key);
    if (const auto* text = value.GetIf<std::string>()) return Strings::TryParseBool(*text).value_or(defaultValue);
    const auto* flag = value.GetIf<bool>();
    return flag ? *flag : defaultValue;
}

const Value& JsonHelper::LocateProperty(std::string_view path) const {
    const Value* current = _jsonObj.get();
    for (const std::string_view piece : Strings::Split(path, '.', Strings::Empty::Drop)) {
        const auto nameAndIndex = Strings::SplitAny(piece, "[]");
        if (const std::string_view name = nameAndIndex[0]; !name.empty()) {
            const auto* members = current->GetIf<Object>();
            current = members ? members->Find(name) : nullptr;
            if (!current || current->IsNull()) return Missing;
        }
        if (nameAndIndex.size() > 1) {
            const auto index = TryParseNumber<int>(nameAndIndex[1], IntegerGrammar);
            if (!index) return Missing;
            current = &current->Get<Array>().at(static_cast<std::size_t>(*index));
        }
    }
    return *current;
}

} // namespace Mevo::Json
