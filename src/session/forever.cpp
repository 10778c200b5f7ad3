#include "session/forever.h"

namespace Mevo {

namespace {

constexpr std::string_view SettingsKey = "Settings";

} // namespace

Forever::Forever(StorageDictionary storage) : _storage(storage), _settings(storage.GetStorageDict(SettingsKey)) {}

Forever::~Forever() = default;

StorageDictionary Forever::Serialize() {
    _storage.Set(SettingsKey, _settings);
    return _storage;
}

} // namespace Mevo
