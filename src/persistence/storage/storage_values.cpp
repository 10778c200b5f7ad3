// The operations of Storage on trees of values, which touch no file.
#include "core/text/base64.h"
#include "core/text/format_error.h"
#include "persistence/format/storable.h"
#include "persistence/storage/storage.h"

namespace Mevo {
inline namespace KORVA {
namespace {

// Shared by lists and arrays: builds a new sequence of the same length and order, cloning each
// item through CloneObject, which calls back here for nested sequences.
template <class Sequence>
std::shared_ptr<Sequence> CloneSequence(const std::shared_ptr<Sequence>& source) {
    if (!source) return nullptr;
    auto copy = std::make_shared<Sequence>();
    copy->reserve(source->size());
    for (const StoredValue& item : *source) copy->push_back(Storage::CloneObject(item));
    return copy;
}

} // namespace

std::string Storage::DictToString(const DictionaryPtr& dictionary) {
    return Base64::Encode(SaveFormat::AsBytes(SaveFormat::Encode(dictionary)));
}

DictionaryPtr Storage::StringToDict(std::string_view text) {
    const StoredValue value = SaveFormat::Decode(SaveFormat::AsChars(Base64::Decode(text)));
    // A decoded null becomes a null pointer without passing through Cast.
    return value.IsNull() ? nullptr : StoredConversion::Cast<DictionaryPtr>(value);
}

// Picks the copier by the kind held; other kinds are returned as a plain copy of the value. The
// recursion remembers nothing it has visited, so a container reachable by two paths is cloned
// twice, and one that contained itself would never finish.
StoredValue Storage::CloneObject(const StoredValue& value) {
    if (const auto* dictionary = value.As<DictionaryPtr>()) return CloneDictionary(*dictionary);
    if (const auto* list = value.As<ListPtr>()) return CloneList(*list);
    if (const auto* array = value.As<ArrayPtr>()) return CloneArray(*array);
    if (const auto* storable = value.As<StorablePtr>()) return CloneIStorable(*storable);
    return value;
}

DictionaryPtr Storage::CloneDictionary(const DictionaryPtr& dictionary) {
    if (!dictionary) return nullptr;
    auto copy = std::make_shared<StoredDictionary>();
    copy->Reserve(dictionary->size());
    for (const auto& [key, value] : *dictionary) copy->Add(key, CloneObject(value));
    return copy;
}

ListPtr Storage::CloneList(const ListPtr& list) {
    return CloneSequence(list);
}

ArrayPtr Storage::CloneArray(const ArrayPtr& array) {
    return CloneSequence(array);
}

StoredValue Storage::CloneIStorable(const StorablePtr& storable) {
    // A null storable clones to a null value, before TypeName is called on it.
    if (!storable) return nullptr;
    // Copies by rebuilding: the type is found by name, and its make function receives what
    // ToStorage returns. A type that is not found, or has no make, throws FormatError, which also
    // ends the clone of any tree around it.
    const StorableTypes::Type* type = StorableTypes::Find(storable->TypeName());
    if (!type || !type->make)
        throw FormatError("Type " + storable->TypeName() + " does not have an empty constructor.");
    return type->make(storable->ToStorage());
}

} // namespace KORVA
} // namespace Mevo
