/*
 * Carries out the untemplated part of a view that holds a dictionary by shared pointer, so a write
 * through one handle shows in its copies. Lookups pass through Find and writes through Store,
 * while the header's templates convert between stored values and the types asked for. A failed
 * conversion ends in one of the two throwing helpers, which build the message. Each method uses
 * the pointer unchecked, relying on the constructors to have set it.
 */
#include "persistence/storage/storage_dictionary.h"

#include "engine/engine.h"
#include "engine/log/log.h"

#include <fmt/format.h>

namespace Mevo {

void StorageDictionary::StopIfQuitRequested() {
    // Current is asked for only while an engine runs, so models can also be loaded without one,
    // and then nothing interrupts the load.
    if (Engine::IsRunning()) Engine::Current().StopIfQuitRequested();
}

StorageDictionary::StorageDictionary() : _storage(std::make_shared<StoredDictionary>()) {}

StorageDictionary::StorageDictionary(DictionaryPtr storage) : _storage(std::move(storage)) {
    // Tests the member, since the parameter has already been moved from.
    if (!_storage) throw NullValueError("A StorageDictionary needs a dictionary.");
}

bool StorageDictionary::IsEmpty() const {
    return _storage->empty();
}

const StorageDictionary& StorageDictionary::Require(std::initializer_list<std::string_view> keys) const {
    for (const std::string_view key : keys) {
        if (!_storage->Contains(key)) throw MissingKeyError(fmt::format("The stored {} is missing.", key));
    }
    return *this;
}

bool StorageDictionary::Contains(std::string_view key) const {
    return _storage->Contains(key);
}

void StorageDictionary::Remove(std::string_view key) {
    _storage->Remove(key);
}

DateTime StorageDictionary::GetDateTime(std::string_view key, DateTime defaultValue) const {
    return Get<DateTime>(key, defaultValue);
}

StorageDictionary StorageDictionary::GetStorageDict(std::string_view key) const {
    DictionaryPtr nested = Get<DictionaryPtr>(key);
    // An absent key gives Get's default, a null pointer, which the other constructor would reject.
    return nested ? StorageDictionary(std::move(nested)) : StorageDictionary();
}

std::vector<DateTime> StorageDictionary::GetDateTimeList(std::string_view key) const {
    std::vector<DateTime> dates;
    // GetList throws on an element that is no int64 before any date is made. Only numbers that
    // FromBinary refuses are skipped, so the result can be shorter than the stored list and its
    // indexes need not match.
    for (const std::int64_t binary : GetList<std::int64_t>(key)) {
        try {
            dates.push_back(DateTime::FromBinary(binary));
        } catch (const std::invalid_argument&) {
            Log::RepeatedWarning(fmt::format("no date in {}", key),
                                 "The stored {} holds {}, which is no date; it is left out.", key, binary);
        }
    }
    return dates;
}

DateTime StorageDictionary::DateTimeAt(std::string_view key, const StoredValue& value, DateTime defaultValue) const {
    const auto* binary = value.As<std::int64_t>();
    // ThrowTypeError does not return, so the pointer is set when it is dereferenced below.
    if (!binary) ThrowTypeError(key, StoredConversion::KindName<DateTime>());
    try {
        return DateTime::FromBinary(*binary);
    } catch (const std::invalid_argument&) {
        Log::RepeatedWarning(fmt::format("no date {}", key), "The stored {} of {} is no date; it is read as {}.", key,
                             *binary, defaultValue.ToString());
        return defaultValue;
    }
}

const StoredValue* StorageDictionary::Find(std::string_view key) const {
    return _storage->Find(key);
}

void StorageDictionary::Store(std::string_view key, StoredValue value) {
    _storage->Set(key, std::move(value));
}

ListPtr StorageDictionary::ListAt(std::string_view key) const {
    const ListPtr list = Get<ListPtr>(key);
    // The substitute list is not stored under the key; it lets callers loop without a null check.
    return list ? list : std::make_shared<StoredList>();
}

void StorageDictionary::ThrowTypeError(std::string_view key, std::string_view expected) const {
    // Looks the value up again to name its kind, so the key must be present.
    throw TypeMismatchError(
        fmt::format("Found {} at _storage[{}]. Expecting {}", _storage->At(key).TypeName(), key, expected));
}

void StorageDictionary::ThrowElementError(std::string_view key, size_t index, const StoredValue& found,
                                          std::string_view expected) {
    // Being static, it is handed the element it reports: index 2 of the list under Roads appears
    // as _storage[Roads][2].
    throw TypeMismatchError(
        fmt::format("Found {} at _storage[{}][{}]. Expecting {}", found.TypeName(), key, index, expected));
}

} // namespace Mevo
