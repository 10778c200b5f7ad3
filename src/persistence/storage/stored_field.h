// The saved values of a model, each named once: its key, what it is when absent, and what of it the game can use.
//
//     struct Road::Saved {
//         static constexpr FieldList Fields{
//             Field(&Road::_index, "Index"),
//             Field(&Road::_type, "Type", RoadType::Road, Within(RoadType::Road, RoadType::All)),
//             Field(&Road::_variation, "Variation", 1)};
//     };
//     Road::Road(StorageDictionary storage) : _storage(storage) { Saved::Fields.Restore(storage, *this); }
//     StorageDictionary Road::Serialize() { Saved::Fields.Write(_storage, *this); return _storage; }
//
// A member that needs its owner, or cannot be assigned, the owner builds itself from what is stored under the key that
// the list gives; the list writes it in its place. A value that the owner keeps in another shape it gives through a
// function:
//
//     struct Building::Saved {
//         static constexpr auto Construction = Built(&Building::_construction, "ConstructionSite");
//         static constexpr FieldList Fields{
//             Field<Building>(StoredField<std::string>{"Name", "unknown"},
//                             [](const Building& it) { return it.Props().BuildingName(); }),
//             Construction};
//     };
//     Building::Building(...) : _construction(*this, Saved::Construction.In(storage)) {
//         Saved::Fields.Restore(storage, *this);
//     }
//
// A file edited by hand, or damaged a bit at a time, can hold any value of a field's kind. One that the game cannot
// use is replaced where it is read, by the nearest one it can, with a warning, so that the town plays on.
#pragma once

#include "engine/log/log.h"
#include "persistence/storage/storage_dictionary.h"

#include <cmath>
#include <cstddef>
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
        else if constexpr (std::same_as<T, std::vector<DateTime>>)
            return storage.GetDateTimeList(key); // which leaves out, with a warning, a number that is no date-time
        else if constexpr (StoredFields::List<T>)
            return storage.GetList<typename T::value_type>(key);
        else
            return storage.Get<T>(key);
    }

    /// An empty optional removes the key.
    template <class Value>
    void Write(StorageDictionary& storage, Value&& value) const {
        if constexpr (StoredConversion::Optional<T>)
            storage.SetOrRemove(key, T(std::forward<Value>(value)));
        else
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
    using Holder = Owner;

    StoredField<T> field;
    T Owner::*member;

    std::string_view Key() const { return field.key; }
    bool MayBeAbsent() const { return StoredConversion::Optional<T>; }
    void ReadInto(const StorageDictionary& storage, Owner& owner) const { owner.*member = field.Read(storage); }

    template <class Self>
    void WriteFrom(StorageDictionary& storage, Self& owner) const {
        field.Write(storage, owner.*member);
    }
};

/// A stored field that the owner gives through `get`: a value that it keeps in another shape, or works out. With `put`
/// the list hands it back through that; without, the owner reads it itself as it is made (Read of the field).
template <class Owner, class T, class Put = std::nullptr_t>
struct AccessedField : StoredField<T> {
    using Holder = Owner;

    T (*get)(const Owner&);
    Put put;

    std::string_view Key() const { return this->key; }
    bool MayBeAbsent() const { return StoredConversion::Optional<T>; }

    void ReadInto(const StorageDictionary& storage, Owner& owner) const {
        if constexpr (!std::is_null_pointer_v<Put>) put(owner, this->Read(storage));
    }

    template <class Self>
    void WriteFrom(StorageDictionary& storage, Self& owner) const {
        this->Write(storage, get(owner));
    }
};

/// A member that the owner builds itself as it is made, from what is stored under the key (In): a model that needs
/// the owner or its collaborators, one that cannot be assigned, or a list of models. The list's Read leaves it alone;
/// Write stores it (a model with its Serialize()), and Restore insists on it, unless it is held by a pointer or an
/// optional that may be empty (BuiltIfHeld), which is stored only while it holds one, or a file may lack it
/// (BuiltOptional).
template <class Owner, class T>
struct BuiltField {
    using Holder = Owner;

    std::string_view key;
    T Owner::*member;
    bool mayBeEmpty = false;

    /// The dictionary stored under the key; a new, empty one that is not stored when it is absent.
    StorageDictionary In(const StorageDictionary& storage) const { return storage.GetStorageDict(key); }
    bool IsIn(const StorageDictionary& storage) const { return storage.Contains(key); }

    std::string_view Key() const { return key; }
    bool MayBeAbsent() const { return mayBeEmpty; }
    void ReadInto(const StorageDictionary& /*storage*/, Owner& /*owner*/) const {}

    template <class Self>
    void WriteFrom(StorageDictionary& storage, Self& owner) const {
        if constexpr (StoredConversion::Nullable<T>) {
            if (mayBeEmpty) return storage.SetOrRemove(key, owner.*member);
        }
        storage.Set(key, owner.*member);
    }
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

/// Name the owner: Field<Building>(StoredField<std::string>{"Name", "unknown"}, [](const Building& building) {...}).
template <class Owner, class T>
constexpr AccessedField<Owner, T> Field(StoredField<T> field, std::type_identity_t<T (*)(const Owner&)> get) {
    return {field, get, nullptr};
}

template <class Owner, class T>
constexpr AccessedField<Owner, T, void (*)(Owner&, T)> Field(StoredField<T> field,
                                                             std::type_identity_t<T (*)(const Owner&)> get,
                                                             std::type_identity_t<void (*)(Owner&, T)> put) {
    return {field, get, put};
}

template <class Owner, class T>
constexpr BuiltField<Owner, T> Built(T Owner::*member, std::string_view key) {
    return {key, member};
}

template <class Owner, StoredConversion::Nullable T>
constexpr BuiltField<Owner, T> BuiltIfHeld(T Owner::*member, std::string_view key) {
    return {key, member, true};
}

/// As Built, for a model that came after the first saves: always written, but made new where a file lacks it.
template <class Owner, class T>
    requires(!StoredConversion::Nullable<T>)
constexpr BuiltField<Owner, T> BuiltOptional(T Owner::*member, std::string_view key) {
    return {key, member, true};
}

/// The fields that a saved class keeps, in the order in which they are written.
template <class Owner, class... Entry>
struct FieldList {
    std::tuple<Entry...> fields;

    constexpr explicit FieldList(Entry... each) : fields(each...) {}

    void Read(const StorageDictionary& storage, Owner& owner) const {
        std::apply([&](const auto&... each) { (each.ReadInto(storage, owner), ...); }, fields);
    }

    /// As Read, for values that the owner can do without: one that cannot be read (of another kind, or no date) leaves
    /// the owner's value as it is.
    void ReadUsable(const StorageDictionary& storage, Owner& owner) const {
        const auto read = [&](const auto& each) {
            try {
                each.ReadInto(storage, owner);
            } catch (const std::logic_error&) {
            }
        };
        std::apply([&](const auto&... each) { (read(each), ...); }, fields);
    }

    /// Whether the dictionary holds any of the fields: whether the model was ever saved there.
    bool IsAnyIn(const StorageDictionary& storage) const {
        return std::apply([&](const auto&... each) { return (storage.Contains(each.Key()) || ...); }, fields);
    }

    /// Throws MissingKeyError for the first field in the list that is absent, but for one that may be.
    const StorageDictionary& Require(const StorageDictionary& storage) const {
        const auto require = [&storage](const auto& each) {
            if (!each.MayBeAbsent()) storage.Require({each.Key()});
        };
        std::apply([&](const auto&... each) { (require(each), ...); }, fields);
        return storage;
    }

    /// Every save writes each field but an empty optional, so a dictionary that holds anything must hold them all
    /// (Require). An empty one is a new model.
    const StorageDictionary& RequireUnlessNew(const StorageDictionary& storage) const {
        return storage.IsEmpty() ? storage : Require(storage);
    }

    /// As Read, for a saved model (RequireUnlessNew).
    void Restore(const StorageDictionary& storage, Owner& owner) const { Read(RequireUnlessNew(storage), owner); }

    /// Takes a const owner where none of its fields is a model whose Serialize() changes it.
    template <class Self>
        requires std::same_as<std::remove_const_t<Self>, Owner>
    void Write(StorageDictionary& storage, Self& owner) const {
        std::apply([&](const auto&... each) { (each.WriteFrom(storage, owner), ...); }, fields);
    }
};

template <class First, class... Rest>
FieldList(First, Rest...) -> FieldList<typename First::Holder, First, Rest...>;

} // namespace Mevo
