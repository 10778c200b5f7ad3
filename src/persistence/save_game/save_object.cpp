/*
 * Forwards the untemplated operations of SaveObject to the dictionary it shares with its copies,
 * and to SaveGameSerialization for bytes and text. Lookups by the getters go through Find, and Set
 * and SetArray end in StoreOrRemove.
 */
#include "persistence/save_game/save_object.h"

#include "persistence/save_game/save_game_serialization.h"

namespace Mevo::SaveGame {

SaveObject::SaveObject() : _data(std::make_shared<StoredDictionary>()) {}

SaveObject::SaveObject(std::string_view base64Data) : _data(SaveGameSerialization::FromBase64String(base64Data)) {}

SaveObject::SaveObject(std::span<const std::uint8_t> bytes) : _data(SaveGameSerialization::FromBytes(bytes)) {}

SaveObject::SaveObject(DictionaryPtr data) : _data(std::move(data)) {
    // The methods below dereference _data unchecked, so null is refused here. The test reads the
    // member because the parameter has already been moved from.
    if (!_data) throw NullValueError("A SaveObject needs a dictionary.");
}

int SaveObject::Count() const {
    return _data->Count();
}

bool SaveObject::Contains(std::string_view key) const {
    return _data->Contains(key);
}

void SaveObject::Remove(std::string_view key) {
    _data->Remove(key);
}

void SaveObject::Clear() {
    _data->Clear();
}

std::vector<std::uint8_t> SaveObject::ToBytes() const {
    return SaveGameSerialization::ToBytes(_data);
}

std::string SaveObject::ToBase64String() const {
    return SaveGameSerialization::ToBase64String(_data);
}

std::string SaveObject::ToString() const {
    return StoredValue(_data).ToString();
}

SaveObject SaveObject::GetStorageDict(std::string_view key) const {
    const StoredValue* value = Find(key);
    return value ? Element<SaveObject>(*value) : SaveObject();
}

SaveObject SaveObject::GetOrCreateObject(std::string_view key) {
    // The temporary and the stored entry view the same dictionary, and the lookup that follows
    // returns another handle to it, so changes made through the result are part of this object.
    if (!Contains(key)) Set(key, SaveObject());
    return GetStorageDict(key);
}

std::vector<SaveObject> SaveObject::GetArrayObject(std::string_view key) const {
    return GetArray<SaveObject>(key);
}

std::vector<SaveObject> SaveObject::GetListObject(std::string_view key) const {
    return GetList<SaveObject>(key);
}

OrderedMap<std::string, SaveObject> SaveObject::GetDictionarySaveObject(std::string_view key) const {
    return GetDictionary<SaveObject>(key);
}

const StoredValue* SaveObject::Find(std::string_view key) const {
    return _data->Find(key);
}

void SaveObject::StoreOrRemove(std::string_view key, StoredValue value) {
    // Catches values that only turn out null after conversion. Storing null under "a" in {a:1}
    // leaves an empty dictionary, not an entry holding null.
    if (value.IsNull()) {
        Remove(key);
    } else {
        _data->Set(key, std::move(value));
    }
}

} // namespace Mevo::SaveGame
