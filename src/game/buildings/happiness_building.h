// A public building or a decoration: it makes the town happier while it is completed and has the road it needs.
#pragma once

#include "engine/events/event.h"
#include "persistence/storage/storage_dictionary.h"

namespace Mevo {

class Building;
class HappinessBuildingProperties;

class HappinessBuilding final : public ICanSerialize, public Receiver {
public:
    HappinessBuilding(Building& building, StorageDictionary storage);
    StorageDictionary Serialize() override { return _storage; }

    const HappinessBuildingProperties& Props() const { return _props; }
    int CurrentHappiness() const { return _currentHappiness; }

    Event<HappinessBuilding&, int, int> HappinessChangedEvent;

private:
    void UpdateHappiness();

    Building& _building;
    const HappinessBuildingProperties& _props;
    StorageDictionary _storage;
    int _currentHappiness = 0;
};

using CommunityBuilding = HappinessBuilding;
using DecorationBuilding = HappinessBuilding;

} // namespace Mevo
