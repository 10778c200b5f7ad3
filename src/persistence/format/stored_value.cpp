/*
 * Turns a StoredValue into words for messages: the name of its kind, or a readable rendering of
 * its content. ToString visits the variant and hands a dictionary or list to TextOf, which calls
 * ToString on each entry, so the two recurse down the tree. TypeNameOf stands apart and makes a
 * C++ type's name readable.
 */
#include "persistence/format/stored_value.h"

#include "core/text/utf8.h"
#include "persistence/format/storable.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <array>
#include <cstdlib>

namespace Mevo {
namespace {

// Indexed by the variant's index(), so the order must follow the alternatives of Variant; two
// swapped names would still compile. The last entry is SharedText.
constexpr std::array<std::string_view, std::variant_size_v<StoredValue::Variant>> KindNames{
    "null",  "dictionary", "list",   "array", "string", "bool",  "char",   "float",   "double",   "int8",
    "uint8", "int16",      "uint16", "int32", "uint32", "int64", "uint64", "decimal", "storable", "string"};

std::string TextOf(const StoredDictionary& dictionary) {
    std::vector<std::string> entries;
    for (const auto& [key, value] : dictionary) entries.push_back(key + ":" + value.ToString());
    return fmt::format("{{{}}}", fmt::join(entries, ","));
}

std::string TextOf(const StoredList& list) {
    std::vector<std::string> items;
    for (const StoredValue& item : list) items.push_back(item.ToString());
    return fmt::format("[{}]", fmt::join(items, ","));
}

} // namespace

std::string StoredValue::TypeName() const {
    if (const auto* storable = As<StorablePtr>()) return (*storable)->TypeName();
    return std::string(KindNames[_value.index()]);
}

std::string StoredValue::ToString() const {
    return Visit([this]<class T>(const T& value) -> std::string {
        if constexpr (OneOf<T, DictionaryPtr, ListPtr>) {
            return TextOf(*value);
        } else if constexpr (OneOf<T, std::nullptr_t, ArrayPtr, StorablePtr>) {
            return TypeName();
        } else if constexpr (std::same_as<T, char16_t>) {
            return Utf8::FromUtf16({&value, 1});
        } else if constexpr (std::same_as<T, Decimal>) {
            return value.ToString();
        } else {
            // A shared text arrives here as std::string. fmt prints 8-bit integers as numbers: an
            // int8 of 65 gives 65, not A.
            return fmt::format("{}", value);
        }
    });
}

std::string TypeNameOf(const std::type_info& type) {
    // The demangled name is allocated with malloc, hence std::free; on failure it is null and the
    // raw name serves instead.
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    return readable ? readable.get() : type.name();
}

} // namespace Mevo
