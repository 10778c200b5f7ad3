/*
 * Keeps the town's totals by applying differences as buildings report them, instead of counting
 * everything again. The constructor takes in the buildings already standing and then listens for
 * new ones, removals and level changes. Happiness counts from the moment a building is added,
 * homes and jobs only from its completion, when it enters _counted. Changes to the totals that
 * have an event pass through Change, which also makes IsSettled look again.
 */
#include "game/island/population.h"

#include "engine/engine.h"
#include "game/economy/xp_level.h"
#include "game/island/island.h"
#include "properties/properties.h"

namespace Mevo {

namespace {

// Takes the last entry of each unlocked kind's list, which must therefore not be empty. A kind
// counts from its unlock level on, that level included.
template <class Kinds, class PerLevel>
std::int64_t Potential(const Kinds& kinds, std::int64_t level, PerLevel perLevel) {
    std::int64_t sum = 0;
    for (const auto* kind : kinds)
        if (kind->UnlockLevel() <= level) sum += (kind->*perLevel)().back();
    return sum;
}

bool IsRestless(const Building& building) {
    return (building.Residential() && building.Residential()->Residents().WouldChange()) ||
           (building.Commercial() && building.Commercial()->Staff().WouldChange());
}

} // namespace

Population::Population(const Properties& properties, Island& island, XPLevel& xpLevel)
    : _properties(properties), _island(island), _happiness(properties.GameProperties().StartHappiness()) {
    UpdatePotentials(xpLevel.Level());
    Engine& engine = Engine::Current();
    // Standing buildings are entered by hand before the subscription below, so each is taken in
    // once.
    for (const auto& building : island.Buildings()) {
        engine.StopIfQuitRequested();
        OnBuildingAdded(*building);
    }
    island.BuildingAddedEvent.Subscribe(this, &Population::OnBuildingAdded);
    island.BuildingRemovedEvent.Subscribe(this, &Population::OnBuildingRemoved);
    xpLevel.LevelChangedEvent.Subscribe(this, [this](std::int64_t, std::int64_t level) { UpdatePotentials(level); });
}

void Population::OnBuildingAdded(Building& building) {
    for (HappinessBuilding* part : {building.Community(), building.Decoration()}) {
        if (!part) continue;
        part->HappinessChangedEvent.Subscribe(this, [this](HappinessBuilding&, int old, int now) {
            Change(_happiness, now - old, HappinessChangedEvent);
        });
        if (part->CurrentHappiness() != 0) Change(_happiness, part->CurrentHappiness(), HappinessChangedEvent);
    }
    if (!building.Residential() && !building.Commercial()) return;

    // Changes are followed even before completion, while Count later adds everybody present. The
    // sums agree only if nobody lives or works in an unfinished building.
    if (ResidentialBuilding* house = building.Residential())
        house->PopulationChangedEvent.Subscribe(this, [this](ResidentialBuilding&, int old, int now) {
            Change(_currentPopulation, now - old, PopulationChangedEvent);
        });
    if (CommercialBuilding* shop = building.Commercial())
        shop->EmployeesChangedEvent.Subscribe(this, [this](CommercialBuilding&, int old, int now) {
            Change(_currentEmployees, now - old, EmployeesChangedEvent);
        });
    // A road alters who would move in without touching a total, so the flag has to be cleared
    // here.
    building.BuildingHasRoadEvent.Subscribe(this, [this] { _isKnownSettled = false; });
    building.UpgradeLevel().UpgradeCompletedEvent.Subscribe(this, [this, &building] { OnUpgraded(building); });
    if (building.IsCompleted())
        Count(building, 1);
    else
        building.Construction().ConstructionCompletedEvent.Subscribe(this, [this, &building] { Count(building, 1); });
}

void Population::OnBuildingRemoved(Building& building) {
    for (HappinessBuilding* part : {building.Community(), building.Decoration()}) {
        if (!part) continue;
        part->HappinessChangedEvent.UnsubscribeAll(this);
        if (part->CurrentHappiness() != 0) Change(_happiness, -part->CurrentHappiness(), HappinessChangedEvent);
    }
    if (building.Residential()) building.Residential()->PopulationChangedEvent.UnsubscribeAll(this);
    if (building.Commercial()) building.Commercial()->EmployeesChangedEvent.UnsubscribeAll(this);
    building.Construction().ConstructionCompletedEvent.UnsubscribeAll(this);
    // Count would create a missing entry, so a building removed before completion is skipped. The
    // entry is erased last because Count still reads the capacities from it.
    if (_counted.contains(&building)) Count(building, -1);
    _counted.erase(&building);
}

// With sign 1 the capacities are read from the building and remembered; with -1 the remembered
// ones are taken off, so a removal undoes exactly what was added. A house counted with 10 homes
// and upgraded to 15 takes 15 away. People are read live both times, since the events keep their
// totals in step.
void Population::Count(Building& building, int sign) {
    Places& places = _counted[&building];
    if (const ResidentialBuilding* house = building.Residential()) {
        if (sign > 0) places.homes = house->PopulationCapacity();
        Change(_currentPopulation, sign * house->CurrentPopulation(), PopulationChangedEvent);
        Change(_populationCap, sign * places.homes, PopulationCapChangedEvent);
    }
    if (const CommercialBuilding* shop = building.Commercial()) {
        if (sign > 0) places.jobs = shop->Jobs();
        Change(_currentEmployees, sign * shop->Employees(), EmployeesChangedEvent);
        Change(_totalJobs, sign * places.jobs, JobsChangedEvent);
    }
}

void Population::OnUpgraded(const Building& building) {
    const auto counted = _counted.find(&building);
    if (counted == _counted.end()) return;
    const Places now{building.Residential() ? building.Residential()->PopulationCapacity() : 0,
                     building.Commercial() ? building.Commercial()->Jobs() : 0};
    // The new capacities are stored before any event goes out, and only the difference is added:
    // from 10 homes to 15 the cap grows by 5.
    const Places old = std::exchange(counted->second, now);
    if (now.homes != old.homes) Change(_populationCap, now.homes - old.homes, PopulationCapChangedEvent);
    if (now.jobs != old.jobs) Change(_totalJobs, now.jobs - old.jobs, JobsChangedEvent);
}

void Population::UpdatePotentials(std::int64_t level) {
    const std::int64_t homes = Potential(_properties.ResidentialBuildingProperties(), level,
                                         &ResidentialBuildingProperties::PopulationIncrease);
    // Adding the difference to the old value sets the total to exactly homes, and the event still
    // gets both.
    Change(_populationCapPotential, homes - _populationCapPotential, PopulationCapPotentialChangedEvent);
    _happinessPotential =
        _properties.GameProperties().StartHappiness() +
        Potential(_properties.HappinessBuildingProperties(), level, &HappinessBuildingProperties::HappinessIncrease);
    _totalJobsPotential =
        Potential(_properties.CommercialBuildingProperties(), level, &CommercialBuildingProperties::MaxEmployees);
}

// The flag is cleared before the event, so a listener that asks IsSettled gets a fresh look. A
// total of 40 changed by 5 raises 40 and 45.
void Population::Change(std::int64_t& total, std::int64_t by, const TotalChangedEvent& event) {
    _isKnownSettled = false;
    total += by;
    event.Raise(total - by, total);
}

bool Population::IsSettled() {
    if (_isKnownSettled) return true;
    const auto& buildings = _island.Buildings();
    // The cursor stays on the restless building it finds, so the next call tries that one first.
    // It is never wrapped, only reduced on use: 7 among 5 buildings means index 2. A full round
    // without a find is remembered until something clears the flag, and an empty town is settled
    // at once.
    for (std::size_t looked = 0; looked < buildings.size(); ++looked, ++_restless)
        if (IsRestless(*buildings[_restless % buildings.size()])) return false;
    return _isKnownSettled = true;
}

} // namespace Mevo
