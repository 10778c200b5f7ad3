// Objects that a save file holds under their type's name, and the registry that finds the type again.
#pragma once

#include "persistence/format/stored_value.h"

#include <initializer_list>

namespace Mevo {
inline namespace KORVA {

class IStorable {
public:
    virtual ~IStorable() = default;

    /// The dictionary is null when the file holds null in its place.
    virtual void FromStorage(const DictionaryPtr& dictionary) = 0;
    virtual DictionaryPtr ToStorage() = 0;

    /// The name that the object is stored under.
    std::string TypeName() const { return TypeNameOf(typeid(*this)); }
};

/// A further name for a storable type, which keeps old files readable after the class is renamed.
struct StorableAlias {
    std::string FullName;
};

/// The storable types of the program. Register them during start-up, before anything is read.
class StorableTypes {
public:
    struct Type {
        std::string name;
        /// Null for a class without an empty constructor.
        StoredValue (*make)(const DictionaryPtr& content) = nullptr;
    };

    /// Throws std::logic_error for an alias that is empty or taken.
    template <std::derived_from<IStorable> T>
    static const Type& Register(std::initializer_list<StorableAlias> aliases = {}) {
        Type type{.name = TypeNameOf(typeid(T))};
        if constexpr (std::default_initializable<T>) {
            type.make = [](const DictionaryPtr& content) -> StoredValue {
                auto object = std::make_shared<T>();
                object->FromStorage(content);
                return object;
            };
        }
        return Add(std::move(type), aliases);
    }

    /// Tries the text before the first comma as an alias, then the whole text as a type's name. Null when neither fits.
    static const Type* Find(std::string_view qualifiedName);

private:
    static const Type& Add(Type type, std::initializer_list<StorableAlias> aliases);
};

} // namespace KORVA
} // namespace Mevo
