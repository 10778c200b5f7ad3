/*
 * Turns the text values of one balance object into typed values. A read joins the base key to the
 * property's key, lets TextToRead choose between the override and the shipped text, and parses the
 * winner. GetProperty also keeps the parsed value in _cache, while the currency readers go through
 * GetCurrencyText and parse on each call. Parse failures in these reads end as log lines and
 * default or empty values, though Parse and ParseStringList throw to a direct caller.
 */
#include "properties/base_properties.h"

#include "core/text/number_text.h"
#include "core/text/strings.h"
#include "engine/log/log.h"
#include "properties/files/properties_dictionary.h"

namespace Mevo {
namespace {

// Serves the log messages. A list recurses into its item type, so a vector of int gives "list of
// int".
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

// List items use a grammar chosen by their type, whereas Parse reads a lone number with
// GeneralGrammar whatever its type.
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
    // The two positions are equal only when neither bracket occurs, as both are then npos, and the
    // text is split as it stands. A lone ']' is refused below because npos is the largest size_t,
    // which makes close < open true.
    if (open != close) {
        if (close == std::string_view::npos || close < open) {
            throw FormatError("Unable to parse array");
        }
        // For "[4,5]" open is 0 and close is 4, so substr(1, 3) gives "4,5". Text outside the
        // brackets is ignored.
        text = text.substr(open + 1, close - open - 1);
    }
    std::vector<T> items;
    // Dropping empty pieces lets "[]" give an empty list instead of failing on an item without
    // digits.
    for (const std::string_view item : Strings::Split(text, ',', Strings::Empty::Drop)) {
        items.push_back(ParseListItem<T>(item));
    }
    return items;
}

// Serves both styles of check: a parser that throws counts as a refusal, and one that returns a
// bool passes its answer on.
template <class Reads>
bool IsReadable(std::string_view text, Reads reads) {
    try {
        return reads(text);
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

// An override that does not read as what its property is would give the default, which the resource never meant.
template <class Reads>
const std::string* BaseProperties::TextToRead(const std::string& fullKey, std::string_view typeName,
                                              Reads reads) const {
    const std::string* text = _propsDict->TryGetValue(fullKey);
    const std::string* shipped = _propsDict->TryGetShippedValue(fullKey);
    // Equal pointers mean that the text found is the shipped one, with no override in force. It
    // goes back unchecked, and a missing key goes back as null.
    if (!text || text == shipped || IsReadable(*text, reads)) return text;
    Log::Warning("Ignoring the override '{} = {}': it does not read as {}; keeping '{}'.", fullKey,
                 text->substr(0, 200), typeName, shipped ? *shipped : std::string());
    // The shipped text has not been tried here, so the caller's own parse may still fail.
    return shipped;
}

// _type is read through GetProperty while the object is still being built. That works because
// _propsDict, _baseKey and _cache are declared before _type and so already exist; the order of the
// fields in the class must stay that way.
BaseProperties::BaseProperties(const PropertiesDictionary& propsDict, std::string_view baseKey)
    : _propsDict(&propsDict), _baseKey(baseKey), _type(GetProperty<std::string>(TypeKey, "", Optional)) {
    // An unknown base key is logged but does not stop construction; later reads of its keys fall
    // back to their defaults.
    if (!propsDict.HasBaseKey(baseKey)) {
        Log::Error("Properties does not have a base key '{}'", baseKey);
    }
}

bool BaseProperties::HasProperty(std::string_view key) const {
    return _propsDict->HasKey(_baseKey, key);
}

template <PropertyValue T>
T BaseProperties::GetProperty(std::string_view key, T defaultValue, bool optional,
                              const std::function<bool(const T&)>& accepts) const {
    const std::string fullKey = PropertiesDictionary::CombineKeys(_baseKey, key);
    // The entry remembers the type it was read as. A read as another type fails the any_cast,
    // parses the text again and replaces the entry.
    if (const auto cached = _cache.find(fullKey); cached != _cache.end()) {
        if (const T* value = std::any_cast<T>(&cached->second)) {
            return *value;
        }
    }
    // Parse reports malformed text by throwing, which IsReadable turns into false. An empty
    // `accepts` lets through whatever parses.
    const auto parses = [&accepts](std::string_view text) {
        const T value = Parse<T>(text);
        return !accepts || accepts(value);
    };
    if (const std::string* text = TextToRead(fullKey, TypeName<T>(), parses)) {
        try {
            // An override has already been parsed once in TextToRead, but a shipped text meets its
            // parser here for the first time, hence the catch.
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
    // Defaults are not cached, so a required key that is missing is logged again at the next read.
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
        // Strings also satisfy PropertyItem, so this branch has to come before the numeric one.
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

// A missing key comes back as empty text, which the callers then try to parse like any other.
std::string BaseProperties::GetCurrencyText(std::string_view key, std::string_view typeName, bool optional,
                                            bool (*reads)(std::string_view)) const {
    const std::string fullKey = PropertiesDictionary::CombineKeys(_baseKey, key);
    if (const std::string* text = TextToRead(fullKey, typeName, reads)) return *text;
    if (!optional) Log::Info("Property of type string with key {} does not exist.", fullKey);
    return {};
}

Currency BaseProperties::GetCurrency(std::string_view key) const {
    // A lambda without captures converts to the plain function pointer that GetCurrencyText takes.
    const auto reads = [](std::string_view text) { return Currency::TryParse(text).has_value(); };
    const auto currency = Currency::TryParse(GetCurrencyText(key, "currency amount", false, reads));
    if (!currency) {
        LogParseFailure(key);
    }
    return currency.value_or(Currency());
}

Currencies BaseProperties::GetCurrencies(std::string_view key, bool optional) const {
    const auto reads = [](std::string_view text) { return Currencies::TryParse(text).has_value(); };
    const auto currencies = Currencies::TryParse(GetCurrencyText(key, "set of currencies", optional, reads));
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

// The template bodies live in this source, so other sources can link only against the types
// instantiated below. A new value type needs a line here and must satisfy PropertyValue. The macro
// leaves off its last semicolon because each use supplies it.
#define MEVO_PROPERTY_TYPE(T)                                                                                          \
    template T BaseProperties::GetProperty<T>(std::string_view, T, bool, const std::function<bool(const T&)>&) const;  \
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
