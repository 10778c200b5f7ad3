// The typed key-value object in which the analytics and cross-promotion libraries keep their state.
#pragma once

#include "persistence/format/copied_texts.h"
#include "persistence/format/stored_conversion.h"

#include <deque>
#include <span>

namespace Mevo::SaveGame {

/// A handle: copies view the same dictionary, as do nested objects and the object they were stored in or read from.
/// Collections are copied both ways.
///
/// Kinds are strict. A getter that meets another kind throws TypeMismatchError, and one that meets null throws
/// NullValueError, unless it reads an optional or a text, which come back empty. TryGet and absent keys never throw.
class SaveObject {
public:
    template <class Factory>
    using ModelOf = std::invoke_result_t<Factory&, SaveObject>;

    SaveObject();
    explicit SaveObject(std::string_view base64Data);
    explicit SaveObject(std::span<const std::uint8_t> bytes);
    explicit SaveObject(DictionaryPtr data);
    // Moving copies, so that no handle is ever left without a dictionary.
    SaveObject(const SaveObject&) = default;
    SaveObject& operator=(const SaveObject&) = default;

    const DictionaryPtr& Data() const { return _data; }
    int Count() const;
    bool Contains(std::string_view key) const;
    void Remove(std::string_view key);
    void Clear();

    /// Whether the key holds a value of T's kind.
    template <class T>
    bool ContainsKey(std::string_view key) const {
        T ignored{};
        return TryGet(key, ignored);
    }

    std::vector<std::uint8_t> ToBytes() const;
    std::string ToBase64String() const;
    /// For debugging: {a:1,b:[x,y]}.
    std::string ToString() const;

    /// Takes a number, a boolean, a text, a DateTime, a SaveObject, a model (anything with Serialize()), a string-keyed
    /// map of these, or a range of them, which is stored as a list. An empty optional or pointer removes the key.
    template <class T>
    void Set(std::string_view key, T&& value) {
        if constexpr (StoredConversion::Nullable<T>) {
            if (!value) return Remove(key);
        }
        StoreOrRemove(key, StoredConversion::ToStored<SaveObject>(std::forward<T>(value)));
    }

    /// Stores a range as an array, which only the array getters read.
    template <std::ranges::range Range>
    void SetArray(std::string_view key, Range&& values) {
        StoreOrRemove(key, StoredConversion::ToSequence<StoredArray, SaveObject>(values));
    }

    template <class Enum>
        requires std::is_enum_v<Enum>
    void SetEnum(std::string_view key, Enum value) {
        Set(key, value);
    }

    /// T is a number, bool, std::string, an optional of one of these, or DateTime, which alone answers another kind
    /// with the default.
    template <class T>
    T Get(std::string_view key, std::type_identity_t<T> defaultValue = T{}) const {
        const StoredValue* value = Find(key);
        if (!value) return defaultValue;
        if constexpr (std::same_as<T, DateTime>) {
            return StoredConversion::FromStored<T>(*value).value_or(defaultValue);
        } else {
            ChargeCopy<T>(*value);
            return StoredConversion::Cast<T>(*value);
        }
    }

    template <class Enum>
        requires std::is_enum_v<Enum>
    Enum GetEnum(std::string_view key, Enum defaultValue) const {
        return Get<Enum>(key, defaultValue);
    }

    /// The nested object itself; for an absent key a new, empty one that is not stored.
    SaveObject GetStorageDict(std::string_view key) const;
    SaveObject GetOrCreateObject(std::string_view key);

    /// `value` is a single value, a SaveObject, a std::vector (for a list) or an OrderedMap. It is left empty unless
    /// the key holds exactly that.
    template <class T>
    bool TryGet(std::string_view key, T& value) const {
        return TryGetAs<ListPtr>(key, value);
    }

    template <class T>
    bool TryGetArray(std::string_view key, std::vector<T>& values) const {
        return TryGetAs<ArrayPtr>(key, values);
    }

    template <class T>
    std::vector<T> GetArray(std::string_view key) const {
        return GetSequence<StoredArray, std::vector<T>>(key, &Element<T>);
    }

    template <class T>
    std::vector<T> GetList(std::string_view key) const {
        return GetSequence<StoredList, std::vector<T>>(key, &Element<T>);
    }

    template <class T>
    OrderedMap<std::string, T> GetDictionary(std::string_view key) const {
        return GetMap<T>(key, &Element<T>);
    }

    /// `factoryMethod` makes a model, or a pointer to one, of a SaveObject.
    template <class Factory>
    std::vector<ModelOf<Factory>> GetArrayModel(std::string_view key, Factory factoryMethod) const {
        return GetSequence<StoredArray, std::vector<ModelOf<Factory>>>(key, ModelRule(factoryMethod));
    }

    template <class Factory>
    std::vector<ModelOf<Factory>> GetListModel(std::string_view key, Factory factoryMethod) const {
        return GetSequence<StoredList, std::vector<ModelOf<Factory>>>(key, ModelRule(factoryMethod));
    }

    template <class Factory>
    std::deque<ModelOf<Factory>> GetQueueModel(std::string_view key, Factory factoryMethod) const {
        return GetSequence<StoredList, std::deque<ModelOf<Factory>>>(key, ModelRule(factoryMethod));
    }

    template <class Factory>
    OrderedMap<std::string, ModelOf<Factory>> GetDictionaryModel(std::string_view key, Factory factoryMethod) const {
        return GetMap<ModelOf<Factory>>(key, ModelRule(factoryMethod));
    }

    std::vector<SaveObject> GetArrayObject(std::string_view key) const;
    std::vector<SaveObject> GetListObject(std::string_view key) const;
    OrderedMap<std::string, SaveObject> GetDictionarySaveObject(std::string_view key) const;

// GetArrayInt, GetListString, GetDictionaryLong and so on. As templates they cost nothing until they are called.
#define MEVO_NAMED_GETTERS(Suffix, Type)                                                                               \
    template <std::same_as<Type> T = Type>                                                                             \
    std::vector<T> GetArray##Suffix(std::string_view key) const {                                                      \
        return GetArray<T>(key);                                                                                       \
    }                                                                                                                  \
    template <std::same_as<Type> T = Type>                                                                             \
    std::vector<T> GetList##Suffix(std::string_view key) const {                                                       \
        return GetList<T>(key);                                                                                        \
    }                                                                                                                  \
    template <std::same_as<Type> T = Type>                                                                             \
    OrderedMap<std::string, T> GetDictionary##Suffix(std::string_view key) const {                                     \
        return GetDictionary<T>(key);                                                                                  \
    }

    MEVO_NAMED_GETTERS(Bool, bool)
    MEVO_NAMED_GETTERS(Char, char16_t)
    MEVO_NAMED_GETTERS(Float, float)
    MEVO_NAMED_GETTERS(Double, double)
    MEVO_NAMED_GETTERS(SByte, std::int8_t)
    MEVO_NAMED_GETTERS(Byte, std::uint8_t)
    MEVO_NAMED_GETTERS(Short, std::int16_t)
    MEVO_NAMED_GETTERS(UShort, std::uint16_t)
    MEVO_NAMED_GETTERS(Int, std::int32_t)
    MEVO_NAMED_GETTERS(UInt, std::uint32_t)
    MEVO_NAMED_GETTERS(Long, std::int64_t)
    MEVO_NAMED_GETTERS(ULong, std::uint64_t)
    MEVO_NAMED_GETTERS(Decimal, Decimal)
    MEVO_NAMED_GETTERS(String, std::string)
    MEVO_NAMED_GETTERS(DateTime, DateTime)
#undef MEVO_NAMED_GETTERS

private:
    friend const DictionaryPtr& DictionaryOf(const SaveObject& view) { return view._data; }

    const StoredValue* Find(std::string_view key) const;
    void StoreOrRemove(std::string_view key, StoredValue value);

    template <class T>
    static T Element(const StoredValue& value) {
        if constexpr (std::same_as<T, SaveObject>) {
            return SaveObject(StoredConversion::Cast<DictionaryPtr>(value));
        } else {
            ChargeCopy<T>(value);
            return StoredConversion::Cast<T>(value);
        }
    }

    /// A text copied out of one that the file shares counts against the load's budget, when there is one.
    template <class T>
    static void ChargeCopy(const StoredValue& value) {
        if constexpr (OneOf<T, std::string, std::optional<std::string>>) CopiedTexts::Charge(value);
    }

    template <class Factory>
    static auto ModelRule(Factory& factoryMethod) {
        return [&factoryMethod](const StoredValue& value) { return factoryMethod(Element<SaveObject>(value)); };
    }

    template <class Stored, class Result, class Rule>
    Result GetSequence(std::string_view key, Rule convert) const {
        Result result;
        if (const auto stored = Get<std::shared_ptr<Stored>>(key)) {
            for (const StoredValue& element : *stored) result.push_back(convert(element));
        }
        return result;
    }

    template <class T, class Rule>
    OrderedMap<std::string, T> GetMap(std::string_view key, Rule convert) const {
        OrderedMap<std::string, T> result;
        if (const auto stored = Get<DictionaryPtr>(key)) {
            for (const auto& [name, element] : *stored) result.Set(name, convert(element));
        }
        return result;
    }

    template <class SequencePtr, class T>
    bool TryGetAs(std::string_view key, T& value) const {
        const StoredValue* stored = Find(key);
        std::optional<T> match = stored ? Match<SequencePtr, T>(*stored) : std::nullopt;
        value = match ? *match : T{};
        return match.has_value();
    }

    template <class SequencePtr, class T>
    static std::optional<T> Match(const StoredValue& stored) {
        if constexpr (std::same_as<T, SaveObject>) {
            if (const auto* dictionary = stored.As<DictionaryPtr>()) return SaveObject(*dictionary);
            return std::nullopt;
        } else if constexpr (StoredConversion::Map<T>) {
            const auto* dictionary = stored.As<DictionaryPtr>();
            if (!dictionary) return std::nullopt;
            T values;
            for (const auto& [name, element] : **dictionary) {
                ChargeCopy<typename T::mapped_type>(element);
                auto value = StoredConversion::FromStored<typename T::mapped_type>(element);
                if (!value) return std::nullopt;
                values[name] = *std::move(value);
            }
            return values;
        } else if constexpr (std::ranges::range<T> && !StoredConversion::Text<T>) {
            const auto* sequence = stored.As<SequencePtr>();
            if (!sequence) return std::nullopt;
            T values;
            for (const StoredValue& element : **sequence) {
                ChargeCopy<typename T::value_type>(element);
                auto value = StoredConversion::FromStored<typename T::value_type>(element);
                if (!value) return std::nullopt;
                values.push_back(*std::move(value));
            }
            return values;
        } else {
            ChargeCopy<T>(stored);
            return StoredConversion::FromStored<T>(stored);
        }
    }

    DictionaryPtr _data;
};

/// A model that stores itself in a SaveObject.
class ICanSerialize {
public:
    virtual ~ICanSerialize() = default;

    virtual SaveObject Serialize() = 0;
};

} // namespace Mevo::SaveGame
