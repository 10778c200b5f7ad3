// One object of the balance, named by its base key, whose values are read as typed values.
#pragma once

#include "values/currencies.h"

#include <any>
#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Mevo {

class PropertiesDictionary;

template <class T>
concept PropertyItem = std::same_as<T, int> || std::same_as<T, std::int64_t> || std::same_as<T, float> ||
                       std::same_as<T, double> || std::same_as<T, Decimal> || std::same_as<T, std::string>;

template <class T>
concept PropertyValue = std::same_as<T, bool> || PropertyItem<T> ||
                        (PropertyItem<typename T::value_type> && std::same_as<T, std::vector<typename T::value_type>>);

/// Reading never throws: what is missing or malformed is logged and gives the default. The derived classes read their
/// keys in their fields' initialisers, so a class's private section is also its table of keys and defaults.
class BaseProperties {
public:
    static constexpr std::string_view TypeKey = "type";

    BaseProperties(const PropertiesDictionary& propsDict, std::string_view baseKey);
    BaseProperties(const BaseProperties&) = default;
    BaseProperties& operator=(const BaseProperties&) = default;
    virtual ~BaseProperties() = default;

    const std::string& BaseKey() const { return _baseKey; }
    const std::string& Type() const { return _type; }

    /// Whether the resource defines the key; an override cannot make it so.
    bool HasProperty(std::string_view key) const;

    /// A key that is not optional logs its absence. An override that does not parse, or that `accepts` refuses, gives
    /// way to the shipped value; the caller judges that one.
    template <PropertyValue T>
    T GetProperty(std::string_view key, T defaultValue, bool optional = false,
                  const std::function<bool(const T&)>& accepts = {}) const;

    /// Throws FormatError or std::overflow_error.
    template <PropertyValue T>
    static T Parse(std::string_view text);
    /// "a,b" or "[a,b]". Items are not trimmed and empty ones are dropped.
    static std::vector<std::string> ParseStringList(std::string_view text);

protected:
    /// Makes a call of GetProperty read as what it means.
    static constexpr bool Optional = true;

    const PropertiesDictionary& Dictionary() const { return *_propsDict; }

    /// Text that does not convert is logged and gives the empty value.
    Currency GetCurrency(std::string_view key) const;
    Currencies GetCurrencies(std::string_view key, bool optional = false) const;
    void LogParseFailure(std::string_view key) const;

    /// A list too short for its readers is logged and filled up with its last entry; an empty one takes the default.
    template <class T>
    std::vector<T> Padded(std::string_view key, std::vector<T> list, std::size_t count,
                          const std::vector<T>& defaultValue) const {
        if (list.size() < count) {
            LogShortList(key, list.size(), count);
            if (list.empty()) {
                list = defaultValue;
            }
            list.resize(count, T(list.back()));
        }
        return list;
    }

private:
    template <class Reads>
    const std::string* TextToRead(const std::string& fullKey, std::string_view typeName, Reads reads) const;
    std::string GetCurrencyText(std::string_view key, std::string_view typeName, bool optional,
                                bool (*reads)(std::string_view)) const;
    void LogShortList(std::string_view key, std::size_t size, std::size_t count) const;

    const PropertiesDictionary* _propsDict;
    std::string _baseKey;
    mutable std::unordered_map<std::string, std::any> _cache;
    std::string _type;
};

} // namespace Mevo
