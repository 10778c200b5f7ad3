// The tree of plain values that a save file holds.
#pragma once

#include "core/collections/ordered_map.h"
#include "core/numbers/decimal.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

namespace Mevo {

inline namespace KORVA {
class IStorable;
}

class StoredValue;
struct StoredArray;
using StoredList = std::vector<StoredValue>;
using StoredDictionary = OrderedMap<std::string, StoredValue>;

// Containers are shared by reference: copying a value never copies what it contains.
using DictionaryPtr = std::shared_ptr<StoredDictionary>;
using ListPtr = std::shared_ptr<StoredList>;
using ArrayPtr = std::shared_ptr<StoredArray>;
using StorablePtr = std::shared_ptr<IStorable>;
/// A text that many values may name: the reader hands out one copy of a long text however often a file repeats it.
using SharedText = std::shared_ptr<const std::string>;

template <class T, class... Candidates>
concept OneOf = (std::same_as<T, Candidates> || ...);

template <class T>
concept StoredScalar = OneOf<T, bool, char16_t, float, double, std::int8_t, std::uint8_t, std::int16_t, std::uint16_t,
                             std::int32_t, std::uint32_t, std::int64_t, std::uint64_t, Decimal>;

/// One value of exactly one kind. Nothing converts on the way in or out: a 32-bit integer is never a 64-bit one, and
/// whatever has no kind of its own (an enumeration, a pointer, a date-time) does not compile.
class StoredValue {
public:
    using Variant = std::variant<std::nullptr_t, DictionaryPtr, ListPtr, ArrayPtr, std::string, bool, char16_t, float,
                                 double, std::int8_t, std::uint8_t, std::int16_t, std::uint16_t, std::int32_t,
                                 std::uint32_t, std::int64_t, std::uint64_t, Decimal, StorablePtr, SharedText>;

    StoredValue() = default;
    StoredValue(std::nullptr_t) {}
    StoredValue(std::string text) : _value(std::move(text)) {}
    StoredValue(std::string_view text) : _value(std::string(text)) {}
    StoredValue(const char* text) {
        if (text) _value = std::string(text);
    }
    /// A text of its own or a shared one is the same kind of value; an empty pointer gives null.
    StoredValue(SharedText text) {
        if (text) _value = std::move(text);
    }

    template <StoredScalar T>
    StoredValue(T scalar) : _value(std::in_place_type<T>, scalar) {}

    /// An empty pointer gives null. A storable object that is itself a container of values counts as the container.
    template <class T>
        requires std::derived_from<T, StoredDictionary> || std::derived_from<T, StoredList> ||
                 std::derived_from<T, IStorable>
    StoredValue(std::shared_ptr<T> shared) {
        if (!shared) return;
        if constexpr (std::derived_from<T, StoredDictionary>) {
            _value.emplace<DictionaryPtr>(std::move(shared));
        } else if constexpr (std::derived_from<T, StoredArray>) {
            _value.emplace<ArrayPtr>(std::move(shared));
        } else if constexpr (std::derived_from<T, StoredList>) {
            _value.emplace<ListPtr>(std::move(shared));
        } else {
            _value.emplace<StorablePtr>(std::move(shared));
        }
    }

    bool IsNull() const { return _value.index() == 0; }

    /// The value when it is of the kind T, else null. A container's pointer is never empty. A shared text is a text.
    template <class T>
    const T* As() const {
        if constexpr (std::same_as<T, std::string>) {
            if (const SharedText* shared = std::get_if<SharedText>(&_value)) return shared->get();
        }
        return std::get_if<T>(&_value);
    }

    /// A shared text is visited as the text itself.
    template <class Visitor>
    decltype(auto) Visit(Visitor&& visitor) const {
        return std::visit(
            [&visitor]<class T>(const T& value) -> decltype(auto) {
                if constexpr (std::same_as<T, SharedText>) {
                    return visitor(std::as_const(*value));
                } else {
                    return visitor(value);
                }
            },
            _value);
    }

    /// For messages: "null", "int32", "dictionary", ..., or the class of a storable object.
    std::string TypeName() const;

    /// For messages and debugging: {a:1,b:[x,y]}. Arrays and storable objects show their type name.
    std::string ToString() const;

private:
    Variant _value;
};

/// A sequence of fixed length, which the format keeps apart from a list.
struct StoredArray : StoredList {
    using StoredList::StoredList;
};

/// A class's name with its namespaces.
std::string TypeNameOf(const std::type_info& type);

} // namespace Mevo
