// The saved state that outlives any one city.
#pragma once

#include "game/settings/settings.h"

namespace Mevo {

class Forever final : public ICanSerialize {
public:
    explicit Forever(StorageDictionary storage = {});
    ~Forever() override;
    StorageDictionary Serialize() override;

    Mevo::Settings& Settings() { return _settings; }

private:
    StorageDictionary _storage;
    Mevo::Settings _settings;
};

} // namespace Mevo
