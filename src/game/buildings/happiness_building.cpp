/*
 * Keeps what one building adds to happiness in step with its road, completion, level and
 * demolition. Events for these all lead to UpdateHappiness, which works the number out afresh, so
 * their order does not matter.
 */
#include "game/buildings/happiness_building.h"

#include "game/buildings/building.h"

namespace Mevo {

HappinessBuilding::HappinessBuilding(Building& building, StorageDictionary storage)
    : _building(building),
      _props(dynamic_cast<const HappinessBuildingProperties&>(building.Props())),
      _storage(storage) {
    building.BuildingHasRoadEvent.Subscribe(this, &HappinessBuilding::UpdateHappiness);
    building.Construction().ConstructionCompletedEvent.Subscribe(this, &HappinessBuilding::UpdateHappiness);
    building.Construction().DemolishStartedEvent.Subscribe(this, &HappinessBuilding::UpdateHappiness);
    building.UpgradeLevel().UpgradeCompletedEvent.Subscribe(this, &HappinessBuilding::UpdateHappiness);
    // Sets the first value. Nobody can have subscribed to the new object yet, so its owner has to
    // read CurrentHappiness once.
    UpdateHappiness();
}

void HappinessBuilding::UpdateHappiness() {
    const bool isWorking = _building.HasRoad() && _building.IsCompleted();
    const int happiness = isWorking ? _props.HappinessIncrease()[_building.UpgradeLevel().Level()] : 0;
    // The new value is stored before the handlers run: going from 0 to 5 passes (0, 5), and
    // CurrentHappiness already says 5.
    if (happiness != _currentHappiness)
        HappinessChangedEvent.Raise(*this, std::exchange(_currentHappiness, happiness), happiness);
}

} // namespace Mevo
