// How the callers' values, models and collections become stored values and come back. StorageDictionary and SaveObject
// are both built on these rules; `View` is the one whose models are being stored.
#pragma once

#include "engine/time/date_time.h"
#include "persistence/format/stored_value.h"

#include <optional>
#include <ranges>
#include <stdexcept>
#include <type_traits>

namespace Mevo {

/// A stored value is of another kind than its reader needs.
class TypeMismatchError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// A null stands where a value is needed.
class NullValueError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// A key that every save writes is absent, so the file is damaged: it is no new model, and reads as none.
class MissingKeyError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

} // namespace Mevo

namespace Mevo::StoredConversion {

template <class T>
concept Optional = std::same_as<T, std::optional<typename T::value_type>>;

template <class T>
concept Text = std::convertible_to<T, std::string_view>;

/// An optional or a pointer of any sort.
template <class T>
concept Nullable = !Text<T> && requires(T value) {
    static_cast<bool>(value);
    *value;
};

template <class T, class View>
concept Model = requires(T model) {
    { model.Serialize() } -> std::convertible_to<View>;
};

template <class T>
concept Map = std::ranges::range<T> && Text<typename std::ranges::range_value_t<T>::first_type>;

enum class NullModels { Refused, Kept };

template <class View, class T>
StoredValue ToStored(T&& value, NullModels nulls = NullModels::Refused);

/// `Container` is StoredList or StoredArray.
template <class Container, class View, std::ranges::range Range>
StoredValue ToSequence(Range&& values, NullModels nulls = NullModels::Refused) {
    auto sequence = std::make_shared<Container>();
    if constexpr (std::ranges::sized_range<Range>) sequence->reserve(std::ranges::size(values));
    for (auto&& value : values) {
        // A vector of booleans hands out proxies.
        if constexpr (std::same_as<std::ranges::range_value_t<Range>, bool>) {
            sequence->emplace_back(static_cast<bool>(value));
        } else {
            sequence->push_back(ToStored<View>(value, nulls));
        }
    }
    return sequence;
}

/// Collections are copied; the dictionary of a view or a model is shared.
template <class View, class T>
StoredValue ToStored(T&& value, NullModels nulls) {
    using Plain = std::remove_cvref_t<T>;
    if constexpr (std::same_as<Plain, View>) {
        return DictionaryOf(value);
    } else if constexpr (Model<T, View>) {
        return DictionaryOf(View(value.Serialize()));
    } else if constexpr (std::constructible_from<StoredValue, T>) {
        return StoredValue(std::forward<T>(value));
    } else if constexpr (std::same_as<Plain, DateTime>) {
        return value.ToBinary();
    } else if constexpr (std::is_enum_v<Plain>) {
        return static_cast<std::int32_t>(value);
    } else if constexpr (Nullable<T>) {
        if (value) return ToStored<View>(*value, nulls);
        if (nulls == NullModels::Kept || Text<decltype(*value)>) return nullptr;
        throw NullValueError("Can't store a null in place of a model or a value.");
    } else if constexpr (Map<Plain>) {
        auto dictionary = std::make_shared<StoredDictionary>();
        for (auto&& [key, element] : value) dictionary->Set(key, ToStored<View>(element, nulls));
        return dictionary;
    } else {
        static_assert(std::ranges::range<Plain>, "This type has no stored kind; convert it, or give it Serialize().");
        return ToSequence<StoredList, View>(value, nulls);
    }
}

/// The value as a T when it is of T's stored kind. Null is of no kind, not even that of an optional.
template <class T>
std::optional<T> FromStored(const StoredValue& value) {
    if constexpr (std::same_as<T, DateTime>) {
        if (const auto* binary = value.As<std::int64_t>()) return DateTime::FromBinary(*binary);
    } else if constexpr (std::is_enum_v<T>) {
        if (const auto* number = value.As<std::int32_t>()) return static_cast<T>(*number);
    } else if constexpr (Optional<T>) {
        if (auto present = FromStored<typename T::value_type>(value)) return std::make_optional(std::move(present));
    } else {
        if (const T* exact = value.As<T>()) return *exact;
    }
    return std::nullopt;
}

/// The name of the kind that a T is stored as.
template <class T>
std::string KindName() {
    if constexpr (Optional<T>) {
        return KindName<typename T::value_type>();
    } else if constexpr (std::same_as<T, DateTime>) {
        return KindName<std::int64_t>();
    } else if constexpr (std::is_enum_v<T>) {
        return KindName<std::int32_t>();
    } else if constexpr (OneOf<T, DictionaryPtr, ListPtr, ArrayPtr>) {
        return StoredValue(std::make_shared<typename T::element_type>()).TypeName();
    } else {
        return StoredValue(T{}).TypeName();
    }
}

[[noreturn]] inline void ThrowInvalidCast(const StoredValue& value, const std::string& expectedKind) {
    throw TypeMismatchError("Can't cast " + value.TypeName() + " to " + expectedKind + ".");
}

/// As FromStored, but throws for another kind. Null becomes an empty optional or an empty text; for any other T it
/// throws NullValueError.
template <class T>
T Cast(const StoredValue& value) {
    if (auto converted = FromStored<T>(value)) return *std::move(converted);
    if (!value.IsNull()) ThrowInvalidCast(value, KindName<T>());
    if constexpr (Optional<T> || Text<T>) return T{};
    throw NullValueError("Can't cast null to " + KindName<T>() + ".");
}

} // namespace Mevo::StoredConversion
