/*
 * Ties a Headcount to a building. The Headcount keeps the number of residents and the timers,
 * while this code decides when it starts, when it evicts and how many it may hold. Completion and
 * a new road start it, an upgrade changes its capacity, and a lost road or the start of demolition
 * empties it.
 */
#include "game/buildings/residential_building.h"

#include "game/buildings/building.h"
#include "game/island/island.h"
#include "persistence/storage/stored_field.h"
#include "properties/properties.h"

namespace Mevo {

struct ResidentialBuilding::Saved {
    // The number lives in the Headcount, so it is written through a getter, and the constructor
    // reads it back straight into _residents.
    static constexpr auto Residents =
        Field<ResidentialBuilding>(StoredField<int>{"Population", 0, Within(0, Headcount::MostStored)},
                                   [](const ResidentialBuilding& house) { return house.CurrentPopulation(); });
    static constexpr FieldList Fields{Residents};
};

ResidentialBuilding::ResidentialBuilding(Building& building, StorageDictionary storage)
    : _building(building),
      _props(dynamic_cast<const ResidentialBuildingProperties&>(building.Props())),
      _storage(Saved::Fields.RequireUnlessNew(storage)),
      _residents(Saved::Residents.Read(storage)) {
    const GameProperties& game = building.Context().properties.GameProperties();
    // Happiness is the limit for the whole town. With 120 happiness and 118 residents the room is
    // 2 and a house below capacity gains one; at 110 happiness it is -8 and a house loses one.
    const auto townRoom = [&island = building.Island()] {
        return island.Population().CurrentHappiness() - island.Population().CurrentPopulation();
    };
    // Has to come before Open, because Start takes its timer from the TimeKeeper bound here.
    _residents.Bind(building.Context().timeKeeper,
                    {game.PopulationIncreaseFastSeconds(), game.PopulationIncreaseSlowSeconds(), townRoom});
    _residents.ChangedEvent.Subscribe(this,
                                      [this](int old, int now) { PopulationChangedEvent.Raise(*this, old, now); });

    building.BuildingHasRoadEvent.Subscribe(this, &ResidentialBuilding::OnBuildingHasRoad);
    building.Construction().ConstructionCompletedEvent.Subscribe(this, &ResidentialBuilding::Open);
    building.Construction().DemolishStartedEvent.Subscribe(&_residents, &Headcount::Evict);
    building.UpgradeLevel().UpgradeCompletedEvent.Subscribe(this, &ResidentialBuilding::UpdateCapacity);
    // A building that is already completed will not raise ConstructionCompletedEvent again, so the
    // house opens itself.
    if (building.IsCompleted()) Open();
}

StorageDictionary ResidentialBuilding::Serialize() {
    Saved::Fields.Write(_storage, *this);
    return _storage;
}

void ResidentialBuilding::Open() {
    // Set even without a road, so the limit is in place when OnBuildingHasRoad starts the count
    // later.
    UpdateCapacity();
    if (_building.HasRoad()) _residents.Start();
}

void ResidentialBuilding::UpdateCapacity() {
    _residents.SetCapacity(_props.PopulationIncrease()[_building.UpgradeLevel().Level()]);
}

void ResidentialBuilding::OnBuildingHasRoad() {
    // Before completion a road changes nothing, and Open looks at the road itself.
    if (!_building.IsCompleted()) return;
    if (_building.HasRoad())
        _residents.Start();
    else
        _residents.Evict();
}

} // namespace Mevo
