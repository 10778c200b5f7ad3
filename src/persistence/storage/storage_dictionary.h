// The typed view through which every model of the game writes and reads its state.
//
//     Island::Island(StorageDictionary storage, const CityContext& context)
//         : _storage(Saved::Fields.Require(storage)),
//           _roads(storage.GetModels(Saved::Roads.key, [](StorageDictionary road) {
//               return std::make_shared<Road>(road);
//           })),
//           _expander(std::make_unique<Mevo::Expander>(Saved::Expander.In(storage))) {}
//
//     StorageDictionary Island::Serialize() {
//         Saved::Fields.Write(_storage, *this);
//         return _storage;
//     }
//
// Each key is named once, with the values the game can use, in the model's field list (stored_field.h).
#pragma once

#include "persistence/format/copied_texts.h"
#include "persistence/format/stored_conversion.h"

#include <functional>
#include <initializer_list>

namespace Mevo {

/// A handle: copies view the same dictionary, and a default-constructed one views a new, empty one. A model keeps the
/// handle it was read from and rewrites it, so keys that it does not know survive. (A value type that is copied about
/// should write into a new one each time, or its copies would overwrite each other.)
///
/// Kinds are strict. Set stores exactly the type it is given, and a getter that meets another kind, or null, throws
/// TypeMismatchError; that is why the getters make you name the type. An absent key is never an error.
class StorageDictionary {
public:
    template <class Factory>
    using ModelOf = std::invoke_result_t<Factory&, StorageDictionary>;

    /// The getters charge it for the texts that they copy out of a shared one.
    using CopiedTextBudget = Mevo::CopiedTextBudget;

    StorageDictionary();
    explicit StorageDictionary(DictionaryPtr storage);
    // Moving copies, so that no handle is ever left without a dictionary.
    StorageDictionary(const StorageDictionary&) = default;
    StorageDictionary& operator=(const StorageDictionary&) = default;

    const DictionaryPtr& InternalDictionary() const { return _storage; }
    bool IsEmpty() const;
    /// For a restorer, with the keys that its model's every save writes. Throws MissingKeyError for one that is absent.
    const StorageDictionary& Require(std::initializer_list<std::string_view> keys) const;
    bool Contains(std::string_view key) const;
    void Remove(std::string_view key);

    /// Takes a number, a boolean, a text, a DateTime (stored as int64), an enumeration (as int32), a StorageDictionary,
    /// a model (anything with Serialize(), or a pointer to one), or a range or string-keyed map of these.
    template <class T>
    void Set(std::string_view key, T&& value) {
        using Plain = std::remove_cvref_t<T>;
        static_assert(!StoredConversion::Optional<Plain> || std::same_as<Plain, std::optional<std::string>>,
                      "Store an optional with SetOrRemove.");
        Store(key, StoredConversion::ToStored<StorageDictionary>(std::forward<T>(value)));
    }

    /// Stores the list of the dictionaries that `serialize` makes of the values.
    template <std::ranges::range Range, class Serializer>
    void Set(std::string_view key, Range&& values, Serializer serialize) {
        std::vector<StorageDictionary> dictionaries;
        for (auto&& value : values) dictionaries.push_back(std::invoke(serialize, value));
        Set(key, dictionaries);
    }

    /// Takes an optional or a pointer: an empty one removes the key.
    template <StoredConversion::Nullable T>
    void SetOrRemove(std::string_view key, T&& value) {
        if (value) {
            Set(key, *value);
        } else {
            Remove(key);
        }
    }

    /// Takes a range or a map of pointers to models, and stores null for the empty ones.
    template <std::ranges::range Range>
    void SetWithNulls(std::string_view key, Range&& models) {
        Store(key, StoredConversion::ToStored<StorageDictionary>(models, StoredConversion::NullModels::Kept));
    }

    /// T is a number, bool, std::string, DateTime, an enumeration, or an optional of one of these. A date-time whose
    /// number is none reads as the default, with a warning.
    template <class T>
    T Get(std::string_view key, std::type_identity_t<T> defaultValue = T{}) const {
        const StoredValue* value = Find(key);
        if (!value) return defaultValue;
        if constexpr (std::same_as<T, DateTime>) return DateTimeAt(key, *value, defaultValue);
        ChargeCopy<T>(*value);
        if (auto converted = StoredConversion::FromStored<T>(*value)) return *std::move(converted);
        ThrowTypeError(key, StoredConversion::KindName<T>());
    }

    DateTime GetDateTime(std::string_view key, DateTime defaultValue = {}) const;

    /// The nested dictionary itself; for an absent key a new, empty one that is not stored.
    StorageDictionary GetStorageDict(std::string_view key) const;

    template <class T>
    std::vector<T> GetList(std::string_view key) const {
        const ListPtr list = ListAt(key);
        std::vector<T> values;
        values.reserve(list->size());
        for (size_t index = 0; index < list->size(); ++index) values.push_back(ElementAt<T>(key, *list, index));
        return values;
    }

    /// Leaves out, with a warning, each number that is no date-time.
    std::vector<DateTime> GetDateTimeList(std::string_view key) const;

    template <class T>
    OrderedMap<std::string, T> GetDictionary(std::string_view key) const {
        const StorageDictionary nested = GetStorageDict(key);
        OrderedMap<std::string, T> values;
        for (const auto& [name, value] : *nested._storage) values.Set(name, EntryOf<T>(key, value));
        return values;
    }

    /// `factoryMethod` makes a model, or a pointer to one, of a StorageDictionary.
    template <class Factory>
    std::vector<ModelOf<Factory>> GetModels(std::string_view key, Factory factoryMethod) const {
        std::vector<ModelOf<Factory>> models;
        for (const DictionaryPtr& element : GetList<DictionaryPtr>(key)) {
            StopIfQuitRequested();
            models.push_back(factoryMethod(StorageDictionary(element)));
        }
        return models;
    }

    template <class Factory>
    OrderedMap<std::string, ModelOf<Factory>> GetDictionaryModels(std::string_view key, Factory factoryMethod) const {
        OrderedMap<std::string, ModelOf<Factory>> models;
        for (const auto& [name, entry] : GetDictionary<DictionaryPtr>(key)) {
            StopIfQuitRequested();
            models.Set(name, factoryMethod(StorageDictionary(entry)));
        }
        return models;
    }

    /// `factoryMethod` returns a pointer or an optional; a stored null gives an empty one.
    template <class Factory>
        requires StoredConversion::Nullable<ModelOf<Factory>>
    std::vector<ModelOf<Factory>> GetModelsWithNulls(std::string_view key, Factory factoryMethod) const {
        const ListPtr list = ListAt(key);
        std::vector<ModelOf<Factory>> models;
        for (size_t index = 0; index < list->size(); ++index) {
            StopIfQuitRequested();
            models.push_back((*list)[index].IsNull()
                                 ? ModelOf<Factory>{}
                                 : factoryMethod(StorageDictionary(ElementAt<DictionaryPtr>(key, *list, index))));
        }
        return models;
    }

    template <class Factory>
        requires StoredConversion::Nullable<ModelOf<Factory>>
    OrderedMap<std::string, ModelOf<Factory>> GetDictionaryModelsWithNulls(std::string_view key,
                                                                           Factory factoryMethod) const {
        const StorageDictionary nested = GetStorageDict(key);
        OrderedMap<std::string, ModelOf<Factory>> models;
        for (const auto& [name, value] : *nested._storage) {
            StopIfQuitRequested();
            models.Set(name, value.IsNull() ? ModelOf<Factory>{}
                                            : factoryMethod(StorageDictionary(EntryOf<DictionaryPtr>(key, value))));
        }
        return models;
    }

private:
    friend const DictionaryPtr& DictionaryOf(const StorageDictionary& view) { return view._storage; }

    const StoredValue* Find(std::string_view key) const;
    DateTime DateTimeAt(std::string_view key, const StoredValue& value, DateTime defaultValue) const;
    void Store(std::string_view key, StoredValue value);
    ListPtr ListAt(std::string_view key) const;

    template <class T>
    static T ElementAt(std::string_view key, const StoredList& list, size_t index) {
        ChargeCopy<T>(list[index]);
        if (auto converted = StoredConversion::FromStored<T>(list[index])) return *std::move(converted);
        ThrowElementError(key, index, list[index], StoredConversion::KindName<T>());
    }

    template <class T>
    T EntryOf(std::string_view key, const StoredValue& value) const {
        ChargeCopy<T>(value);
        if (auto converted = StoredConversion::FromStored<T>(value)) return *std::move(converted);
        ThrowTypeError(key, StoredConversion::KindName<T>());
    }

    template <class T>
    static void ChargeCopy(const StoredValue& value) {
        if constexpr (OneOf<T, std::string, std::optional<std::string>>) CopiedTexts::Charge(value);
    }
    /// A save can hold more models than there is time for: a load stops, with QuitRequestedError, when the game is to
    /// end.
    static void StopIfQuitRequested();

    [[noreturn]] void ThrowTypeError(std::string_view key, std::string_view expected) const;
    [[noreturn]] static void ThrowElementError(std::string_view key, size_t index, const StoredValue& found,
                                               std::string_view expected);

    DictionaryPtr _storage;
};

/// A saved model of the game. Plain value types may have Serialize() without deriving from this.
class ICanSerialize {
public:
    virtual ~ICanSerialize() = default;

    virtual StorageDictionary Serialize() = 0;
};

} // namespace Mevo
