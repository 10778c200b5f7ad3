// A typed dictionary and a typed list that are stored as objects. Each kind that the program constructs anywhere
// registers itself at start-up.
#pragma once

#include "persistence/format/storable.h"
#include "persistence/format/stored_conversion.h"

namespace Mevo {
inline namespace KORVA {

/// T is a stored kind, an optional of one (which also takes null) or StoredValue.
template <class T>
class StorableCollection : public IStorable {
protected:
    // The reader passes null on to FromStorage when the file holds null for the object's content,
    // and it ends here.
    static const StoredDictionary& Entries(const DictionaryPtr& dictionary) {
        if (!dictionary) throw NullValueError("A storable collection needs a dictionary.");
        return *dictionary;
    }

    // An empty optional is stored as null, which FromElement turns back into an empty optional.
    static StoredValue ToElement(const T& item) {
        if constexpr (StoredConversion::Optional<T>) {
            return item ? StoredValue(*item) : StoredValue();
        } else {
            return item;
        }
    }

    static T FromElement(const StoredValue& element) {
        if constexpr (std::same_as<T, StoredValue>) {
            return element;
        } else {
            return StoredConversion::Cast<T>(element);
        }
    }
};

template <class T>
class StorableDictionary : public OrderedMap<std::string, T>, public StorableCollection<T> {
public:
    // Taking the address uses the static member, and for a class template only a use makes the
    // compiler instantiate its initializer. Without this line the type would not register itself,
    // and its objects would be read as plain dictionaries.
    StorableDictionary() { static_cast<void>(&_registration); }

    void FromStorage(const DictionaryPtr& dictionary) override {
        // Replaces what was held. Because it comes first, a failure further on leaves the
        // collection empty or filled up to the element that failed.
        this->Clear();
        for (const auto& [key, element] : this->Entries(dictionary)) this->Set(key, this->FromElement(element));
    }

    DictionaryPtr ToStorage() override {
        auto dictionary = std::make_shared<StoredDictionary>();
        for (const auto& [key, item] : *this) dictionary->Set(key, this->ToElement(item));
        return dictionary;
    }

private:
    static inline const StorableTypes::Type& _registration = StorableTypes::Register<StorableDictionary>();
};

template <class T>
class StorableList : public std::vector<T>, public StorableCollection<T> {
public:
    // Forces the registration, as in StorableDictionary.
    StorableList() { static_cast<void>(&_registration); }

    void FromStorage(const DictionaryPtr& dictionary) override {
        this->clear();
        // The keys are ignored; the order of the entries alone decides the order of the items.
        for (const auto& [key, element] : this->Entries(dictionary)) this->push_back(this->FromElement(element));
    }

    DictionaryPtr ToStorage() override {
        auto dictionary = std::make_shared<StoredDictionary>();
        // The size before the insertion serves as the key, so three items are stored under "0",
        // "1" and "2".
        for (const T& item : *this) dictionary->Set(std::to_string(dictionary->size()), this->ToElement(item));
        return dictionary;
    }

private:
    static inline const StorableTypes::Type& _registration = StorableTypes::Register<StorableList>();
};

} // namespace KORVA
} // namespace Mevo
