// A house: with a road, people move in up to its capacity, as long as the town is happy enough.
#pragma once

#include "game/buildings/headcount.h"
#include "persistence/storage/storage_dictionary.h"

namespace Mevo {

class Building;
class ResidentialBuildingProperties;

class ResidentialBuilding final : public ICanSerialize, public Receiver {
public:
    ResidentialBuilding(Building& building, StorageDictionary storage);
    StorageDictionary Serialize() override;

    const ResidentialBuildingProperties& BuildingProps() const { return _props; }
    int CurrentPopulation() const { return _residents.Count(); }
    /// 0 until the building is completed.
    int PopulationCapacity() const { return _residents.Capacity(); }
    const Headcount& Residents() const { return _residents; }

    Event<ResidentialBuilding&, int, int> PopulationChangedEvent;

private:
    struct Saved;

    void Open();
    void UpdateCapacity();
    void OnBuildingHasRoad();

    Building& _building;
    const ResidentialBuildingProperties& _props;
    StorageDictionary _storage;
    Headcount _residents;
};

} // namespace Mevo
