#include "properties/base_properties.h"

#include "core/text/number_text.h"
#include "core/text/strings.h"
#include "engine/log/log.h"
#include "properties/files/properties_dictionary.h"

namespace Mevo {
namespace {

template <class T>
std::string TypeName() {
    if constexpr (std::same_as<T, bool>) {
        return "bool";
    } else if constexpr (std::same_as<T, int>) {
        return "int";
    } else if constexpr (std::same_as<T, std::int64_t>) {
        return "long";
    } else if constexpr (std::same_as<T, float>) {
        return "float";
    } else if constexpr (std::same_as<T, double>) {
        return "double";
    } else if constexpr (std::same_as<T, Decimal>) {
        return "decimal";
    } else if constexpr (std::same_as<T, std::string>) {
        return "string";
    } else {
        return "list of " + TypeName<typename T::value_type>();
    }
}

template <PropertyItem T>
T ParseListItem(std::string_view text) {
    if constexpr (std::same_as<T, std::string>) {
        return std::string(text);
    } else if constexpr (std::integral<T>) {
        return ParseNumber<T>(text, IntegerGrammar);
    } else if constexpr (std::floating_point<T>) {
        return ParseNumber<T>(text, FloatingGrammar);
    } else {
        return ParseNumber<T>(text, GeneralGrammar);
    }
}

template <PropertyItem T>
std::vector<T> ParseList(std::string_view text) {
    const std::size_t open = text.find('[');
    const std::size_t close = text.find(']');
    if (open != close) {
        if (close == std::string_view::npos || close < open) {
            throw FormatError("Unable to parse array");
        }
        text = text.substr(open + 1, close - open - 1);
    }
    std::vector<T> items;
    for (const std::string_view item : Strings::Split(text, ',', Strings::Empty::Drop)) {
        items.push_back(ParseListItem<T>(item));
    }
    return items;
}

} // namespace

BaseProperties::BaseProperties(const PropertiesDictionary& propsDict, std::string_view baseKey)
    : _propsDict(&propsDict), _baseKey(baseKey), _type(GetProperty<std::string>(TypeKey, "", Optional)) {
    if (!propsDict.HasBaseKey(baseKey)) {
        Log::Error("Properties does not have a base key '{}'", baseKey);
    }
}

bool BaseProperties::HasProperty(std::string_view key) const {
    return _propsDict->HasKey(_baseKey, key);
}

template <PropertyValue T>
T BaseProperties::GetProperty(std::string_view key, T defaultValue, bool optional) const {
    const std::string fullKey = PropertiesDictionary::CombineKeys(_baseKey, key);
    if (const auto cached = _cache.find(fullKey); cached != _cache.end()) {
        if (const T* value = std::any_cast<T>(&cached->second)) {
            return *value;
        }
    }
    if (const std::string* text = _propsDict->TryGetValue(fullKey)) {
        try {
            T value = Parse<T>(*text);
            _cache[fullKey] = value;
            return value;
        } catch (const std::exception& failure) {
            Log::Error("Failed to parse property '{} = {}' as {} : {}", fullKey, *text, TypeName<T>(), failure.what());
        }
    }
    if (!optional) {
        Log::Info("Property of type {} with key {} does not exist.", TypeName<T>(), fullKey);
    }
    return defaultValue;
}

template <PropertyValue T>
T BaseProperties::Parse(std::string_view text) {
    if constexpr (std::same_as<T, bool>) {
        if (const auto flag = Strings::TryParseBool(text)) {
            return *flag;
        }
        throw FormatError("The text is neither true nor false.");
    } else if constexpr (std::same_as<T, std::string>) {
        return std::string(text);
    } else if constexpr (PropertyItem<T>) {
        return ParseNumber<T>(text, GeneralGrammar);
    } else {
        return ParseList<typename T::value_type>(text);
    }
}

std::vector<std::string> BaseProperties::ParseStringList(std::string_view text) {
    return ParseList<std::string>(text);
}

Currency BaseProperties::GetCurrency(std::string_view key) const {
    const auto currency = Currency::TryParse(GetProperty<std::string>(key, ""));
    if (!currency) {
        LogParseFailure(key);
    }
    return currency.value_or(Currency());
}

Currencies BaseProperties::GetCurrencies(std::string_view key, bool optional) const {
    const auto currencies = Currencies::TryParse(GetProperty<std::string>(key, "", optional));
    if (!currencies) {
        LogParseFailure(key);
    }
    return currencies.value_or(Currencies());
}

void BaseProperties::LogParseFailure(std::string_view key) const {
    Log::Error("Failed to parse '{}.{}'", _baseKey, key);
}

void BaseProperties::LogShortList(std::string_view key, std::size_t size, std::size_t count) const {
    Log::Error("'{}.{}' holds {} of the {} entries it needs; padding it.", _baseKey, key, size, count);
}

#define MEVO_PROPERTY_TYPE(T)                                                                                          \
    template T BaseProperties::GetProperty<T>(std::string_view, T, bool) const;                                        \
    template T BaseProperties::Parse<T>(std::string_view)

MEVO_PROPERTY_TYPE(bool);
MEVO_PROPERTY_TYPE(int);
MEVO_PROPERTY_TYPE(std::int64_t);
MEVO_PROPERTY_TYPE(float);
MEVO_PROPERTY_TYPE(double);
MEVO_PROPERTY_TYPE(Decimal);
MEVO_PROPERTY_TYPE(std::string);
MEVO_PROPERTY_TYPE(std::vector<int>);
MEVO_PROPERTY_TYPE(std::vector<std::int64_t>);
MEVO_PROPERTY_TYPE(std::vector<float>);
MEVO_PROPERTY_TYPE(std::vector<double>);
MEVO_PROPERTY_TYPE(std::vector<Decimal>);
MEVO_PROPERTY_TYPE(std::vector<std::string>);

#undef MEVO_PROPERTY_TYPE

} // namespace Mevo
