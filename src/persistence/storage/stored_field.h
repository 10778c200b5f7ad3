// The saved values of a model, each named once: its key, what it is when absent, and what of it the game can use.
//
//     struct Road::Saved {
//         static constexpr FieldList Fields{Field(&Road::_type, "Type", RoadType::Road, Within(RoadType::Road, ...)),
//                                           Field(&Road::_variation, "Variation", 1)};
//     };
//     Road::Road(StorageDictionary storage) : _storage(storage) { Saved::Fields.Read(storage, *this); }
//     StorageDictionary Road::Serialize() { Saved::Fields.Write(_storage, *this); return _storage; }
//
// A file edited by hand, or damaged a bit at a time, can hold any value of a field's kind. One that the game cannot
// use is replaced where it is read, by the nearest one it can, with a warning, so that the town plays on.
#pragma once

#include "engine/log/log.h"
#include "persistence/storage/storage_dictionary.h"

#include <cmath>
#include <optional>
#include <tuple>
#include <vector>

namespace Mevo {

namespace StoredFields {

template <class T>
struct Inner {
    using type = T;
};
template <class T>
struct Inner<std::optional<T>> {
    using type = T;
};

template <class T>
concept List = requires { typename T::value_type; } && std::same_as<T, std::vector<typename T::value_type>>;

void WarnReplaced(std::string_view key, const std::string& found, const std::string& used);

template <class T>
std::string Describe(T value) {
    if constexpr (std::is_enum_v<T>)
        return std::to_string(static_cast<std::int64_t>(value));
    else
        return fmt::format("{}", value);
}

} // namespace StoredFields

/// The values of a number or an enumeration that the game can use, both ends included.
template <class T>
struct SafeRange {
    T lowest;
    T highest;

    /// Never NaN.
    bool Holds(T value) const { return value >= lowest && value <= highest; }
};

template <class T>
constexpr SafeRange<T> Within(T lowest, T highest) {
    return {lowest, highest};
}

/// A count that grows one at a time: far from overflowing, and never below none.
inline constexpr SafeRange<int> UsableCounts{0, 1 << 30};

/// A number, a boolean or an enumeration, or an optional of one: a kind that can have a safe range.
template <class T>
concept PlainStored = std::is_arithmetic_v<typename StoredFields::Inner<T>::type> ||
                      std::is_enum_v<typename StoredFields::Inner<T>::type>;

/// One saved value of kind T. Besides the plain kinds: a text, a date-time, a list, a string-keyed map, or a value type
/// that is stored as a dictionary (made from one, with Serialize()); these read as empty, or as made from an empty
/// dictionary, when absent.
template <class T>
struct StoredField {
    std::string_view key;

    T Read(const StorageDictionary& storage) const {
        if constexpr (std::constructible_from<T, StorageDictionary>)
            return T(storage.GetStorageDict(key)); // which checks its own fields
        else if constexpr (requires { typename T::mapped_type; })
            return storage.GetDictionary<typename T::mapped_type>(key);
        else if constexpr (StoredFields::List<T>)
            return storage.GetList<typename T::value_type>(key);
        else
            return storage.Get<T>(key);
    }

    template <class Value>
    void Write(StorageDictionary& storage, Value&& value) const {
        storage.Set(key, std::forward<Value>(value));
    }
};

template <PlainStored T>
struct StoredField<T> {
    using Number = typename StoredFields::Inner<T>::type;

    std::string_view key;
    T absent{};
    std::optional<SafeRange<Number>> safe{};

    T Read(const StorageDictionary& storage) const {
        T value = storage.Get<T>(key, absent);
        if constexpr (StoredConversion::Optional<T>) {
            if (value) *value = Usable(*value);
        } else {
            value = Usable(value);
        }
        return value;
    }

    /// Stores an optional with SetOrRemove, and always the kind that is read back, whatever the caller's arithmetic
    /// made of it.
    template <class Value>
    void Write(StorageDictionary& storage, Value&& value) const {
        if constexpr (StoredConversion::Optional<T>)
            storage.SetOrRemove(key, T(std::forward<Value>(value)));
        else
            storage.Set(key, T(value));
    }

private:
    // An enumeration has no nearest value, so one that names nothing reads as the absent one; a number that is none
    // (NaN) reads as the absent one too, or as the highest where that is not safe itself.
    Number Usable(Number value) const {
        if (!safe || safe->Holds(value)) return value;
        Number used = safe->highest;
        if constexpr (std::is_floating_point_v<Number>) {
            if (std::isnan(value))
                used = Fallback().value_or(safe->highest);
            else
                used = value < safe->lowest ? safe->lowest : safe->highest;
        } else if constexpr (std::is_enum_v<Number>) {
            used = Fallback().value_or(safe->lowest);
        } else {
            used = value < safe->lowest ? safe->lowest : safe->highest;
        }
        StoredFields::WarnReplaced(key, StoredFields::Describe(value), StoredFields::Describe(used));
        return used;
    }

    std::optional<Number> Fallback() const {
        const std::optional<Number> fallback = absent;
        return fallback && safe->Holds(*fallback) ? fallback : std::nullopt;
    }
};

/// A text, and what it reads as when absent.
template <>
struct StoredField<std::string> {
    std::string_view key;
    std::string_view absent{};

    std::string Read(const StorageDictionary& storage) const {
        return storage.Get<std::string>(key, std::string(absent));
    }

    template <class Value>
    void Write(StorageDictionary& storage, Value&& value) const {
        storage.Set(key, std::forward<Value>(value));
    }
};

/// A stored field bound to the member of `Owner` that holds it.
template <class Owner, class T>
struct MemberField {
    StoredField<T> field;
    T Owner::*member;
};

template <class Owner, PlainStored T>
constexpr MemberField<Owner, T> Field(T Owner::*member, std::string_view key, std::type_identity_t<T> absent = T(),
                                      std::optional<SafeRange<typename StoredField<T>::Number>> safe = {}) {
    return {{key, absent, safe}, member};
}

template <class Owner, class T>
    requires(!PlainStored<T> && !std::same_as<T, std::string>)
constexpr MemberField<Owner, T> Field(T Owner::*member, std::string_view key) {
    return {{key}, member};
}

template <class Owner>
constexpr MemberField<Owner, std::string> Field(std::string Owner::*member, std::string_view key,
                                                std::string_view absent = {}) {
    return {{key, absent}, member};
}

/// The fields that a saved class keeps as members, in the order in which they are written.
template <class Owner, class... T>
struct FieldList {
    std::tuple<MemberField<Owner, T>...> fields;

    constexpr explicit FieldList(MemberField<Owner, T>... each) : fields(each...) {}

    void Read(const StorageDictionary& storage, Owner& owner) const {
        std::apply([&](const auto&... each) { ((owner.*each.member = each.field.Read(storage)), ...); }, fields);
    }

    /// As Read, for a saved model: every save writes each field but an empty optional, so a dictionary that holds
    /// anything must hold them all (MissingKeyError). An empty one is a new model.
    void Restore(const StorageDictionary& storage, Owner& owner) const {
        const auto require = [&storage]<class Kind>(const MemberField<Owner, Kind>& each) {
            if constexpr (!StoredConversion::Optional<Kind>) storage.Require({each.field.key});
        };
        if (!storage.IsEmpty()) std::apply([&](const auto&... each) { (require(each), ...); }, fields);
        Read(storage, owner);
    }

    /// Takes a const owner where none of its fields is a model whose Serialize() changes it.
    template <class Self>
        requires std::same_as<std::remove_const_t<Self>, Owner>
    void Write(StorageDictionary& storage, Self& owner) const {
        std::apply([&](const auto&... each) { (each.field.Write(storage, owner.*each.member), ...); }, fields);
    }
};

template <class Owner, class... T>
FieldList(MemberField<Owner, T>...) -> FieldList<Owner, T...>;

} // namespace Mevo
