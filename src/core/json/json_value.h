// One node of a JSON tree: null, a boolean, a number, a string, an array or an object.
#pragma once

#include "core/collections/ordered_map.h"
#include "core/numbers/decimal.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace Mevo::Json {

class Value;
using Array = std::vector<Value>;
using Object = OrderedMap<std::string, Value>;

// Thrown when a value is used as a kind that it is not.
class TypeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool flag) : _value(flag) {}
    Value(std::string text) : _value(std::move(text)) {}
    Value(std::string_view text) : _value(std::string(text)) {}
    Value(const char* text) : _value(std::string(text)) {}
    Value(Array array) : _value(std::move(array)) {}
    Value(Object object) : _value(std::move(object)) {}
    Value(const Decimal& number) : _value(number.ToDouble()) {}

    template <class T>
        requires std::is_arithmetic_v<T> || std::is_enum_v<T>
    Value(T number) : _value(static_cast<double>(number)) {}

    // JSON has no form for these, and they would silently pass as a number or a boolean.
    Value(char) = delete;
    Value(const void*) = delete;

    bool IsNull() const { return std::holds_alternative<std::monostate>(_value); }

    // T is bool, double, std::string, Array or Object. Null when the value is of another kind.
    template <class T>
    const T* GetIf() const {
        return std::get_if<T>(&_value);
    }

    template <class T>
    const T& Get() const {
        if (const T* value = GetIf<T>()) return *value;
        throw TypeError("The JSON value is of another kind than expected.");
    }

    bool operator==(const Value& other) const { return _value == other._value; }

private:
    std::variant<std::monostate, bool, double, std::string, Array, Object> _value;
};

} // namespace Mevo::Json
