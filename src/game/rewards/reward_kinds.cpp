/*
 * Turns events of the island into the counted value of a reward, with a subclass or template
 * instance of RewardProgress for each entry of the table at the end. One group (people, buildings,
 * roads) sets the value to a current total, which can fall again. The other (demolitions,
 * upgrades, profits, speed-ups) adds to the stored value and never lowers it. RewardManager walks
 * the table, creates the progress and then calls RegisterForGameEvents. Subscriptions are made
 * with the progress as receiver, so UnregisterForGameEvents can drop them by that same pointer.
 */
#include "game/rewards/reward_kinds.h"

#include "game/buildings/building.h"
#include "game/island/island.h"
#include "properties/properties.h"

namespace Mevo {
namespace {

/// Takes the value that an event of the population reports.
template <auto ChangedEvent>
class RewardProgressPeople final : public RewardProgress {
public:
    using RewardProgress::RewardProgress;

    // The reported total replaces the value and is not added to it: when the event goes from 120
    // to 150 the value becomes 150, and a later fall to 140 lowers it to 140.
    void RegisterForGameEvents() override {
        (_island.Population().*ChangedEvent).Subscribe(this, [this](std::int64_t, std::int64_t now) {
            SetCurrentValue(now);
        });
    }
    void UnregisterForGameEvents() override { (_island.Population().*ChangedEvent).UnsubscribeAll(this); }
};
using RewardProgressPopulation = RewardProgressPeople<&Population::PopulationChangedEvent>;
using RewardProgressEmployees = RewardProgressPeople<&Population::EmployeesChangedEvent>;

// This test and the next four are template arguments of RewardProgressFacilities, which also hands
// them to GetBuildingCount. One function thus decides both whether a change matters and what is
// counted.
bool IsAny(const Building&) {
    return true;
}
bool IsResidential(const Building& building) {
    return building.Residential() != nullptr;
}
bool IsCommercial(const Building& building) {
    return building.Commercial() != nullptr;
}
bool IsCommunity(const Building& building) {
    return building.Community() != nullptr;
}
bool IsDecoration(const Building& building) {
    return building.Decoration() != nullptr;
}

// Follows how many buildings that pass the test stand on the island now, so a removal lowers the
// value.
template <bool (*Counts)(const Building&)>
class RewardProgressFacilities final : public RewardProgress {
public:
    using RewardProgress::RewardProgress;

    void RegisterForGameEvents() override {
        _island.BuildingAddedEvent.Subscribe(this, &RewardProgressFacilities::OnBuildingCountUpdated);
        _island.BuildingRemovedEvent.Subscribe(this, &RewardProgressFacilities::OnBuildingCountUpdated);
    }
    void UnregisterForGameEvents() override {
        _island.BuildingAddedEvent.UnsubscribeAll(this);
        _island.BuildingRemovedEvent.UnsubscribeAll(this);
    }

private:
    // Counts afresh rather than adding or subtracting one, so the same handler serves both events
    // and the value cannot drift from the island. This relies on the island's count already
    // including the change when the event is raised. With IsCommercial, a fourth shop sets the
    // value to 4, while a new house leaves it alone.
    void OnBuildingCountUpdated(Building& building) {
        if (Counts(building)) SetCurrentValue(_island.GetBuildingCount(Counts));
    }
};

class RewardProgressRoads final : public RewardProgress {
public:
    using RewardProgress::RewardProgress;

    void RegisterForGameEvents() override {
        _island.RoadAddedEvent.Subscribe(this, &RewardProgressRoads::OnRoadsChanged);
        _island.RoadRemovedEvent.Subscribe(this, &RewardProgressRoads::OnRoadsChanged);
    }
    void UnregisterForGameEvents() override {
        _island.RoadAddedEvent.UnsubscribeAll(this);
        _island.RoadRemovedEvent.UnsubscribeAll(this);
    }

private:
    // The total is read from the island, so it does not matter here which road changed or whether
    // it came or went.
    void OnRoadsChanged() { SetCurrentValue(_island.RoadCount()); }
};

constexpr int MaxUpgradeLevel = 10;

bool IsConstructing(Building& building) {
    return building.Construction().State() == ConstructionState::Constructing;
}
bool IsDemolishing(Building& building) {
    return building.Construction().State() == ConstructionState::Demolishing;
}
bool IsUpgrading(Building& building) {
    return building.UpgradeLevel().State() == UpgradeState::Upgrading;
}
// The level is still the old one while the upgrade runs. Going from 9 to 10 passes, since 10 - 1 =
// 9; going from 8 to 9 does not.
bool IsUpgradingToMax(Building& building) {
    return IsUpgrading(building) && building.UpgradeLevel().Level() == MaxUpgradeLevel - 1;
}

/// Counts the changes of a building's state that start some work.
template <auto StateChangedEvent, bool (*HasStarted)(Building&)>
class RewardProgressStarts final : public RewardProgress {
public:
    using RewardProgress::RewardProgress;

    void RegisterForGameEvents() override {
        (_island.*StateChangedEvent).Subscribe(this, [this](Building& building) {
            // The state is read when the event arrives: a change to the awaited state adds 1, a
            // change to another state adds nothing. Work counts from its start, and nothing here
            // takes it back if it does not run to its end.
            if (HasStarted(building)) Count();
        });
    }
    void UnregisterForGameEvents() override { (_island.*StateChangedEvent).UnsubscribeAll(this); }
};
using RewardProgressDemolishBuildings = RewardProgressStarts<&Island::ConstructionStateChangedEvent, IsDemolishing>;
using RewardProgressUpgradeBuildings = RewardProgressStarts<&Island::UpgradeStateChangedEvent, IsUpgrading>;
using RewardProgressLevel10Upgrades = RewardProgressStarts<&Island::UpgradeStateChangedEvent, IsUpgradingToMax>;

// Profit events belong to the single commercial building and not to the island, so this base
// subscribes building by building. Subclasses decide what one collection is worth.
class RewardProgressCollectProfitBase : public RewardProgress {
public:
    using RewardProgress::RewardProgress;

    // Later buildings are caught by the island's event, those already standing by the loop.
    // Without the loop, the shops of a loaded city would add nothing.
    void RegisterForGameEvents() override {
        _island.BuildingAddedEvent.Subscribe(this, &RewardProgressCollectProfitBase::OnBuildingAdded);
        for (const auto& building : _island.Buildings()) OnBuildingAdded(*building);
    }
    void UnregisterForGameEvents() override {
        _island.BuildingAddedEvent.UnsubscribeAll(this);
        for (const auto& building : _island.Buildings())
            if (auto* commercial = building->Commercial()) commercial->ProfitCollectedEvent.UnsubscribeAll(this);
    }

private:
    virtual void OnProfitCollected(CommercialBuilding& building, const Currencies& profit) = 0;

    // Used as the event's handler and by the loop above; buildings without a commercial part are
    // passed over. OnProfitCollected is virtual, so the member pointer reaches the subclass's
    // override.
    void OnBuildingAdded(Building& building) {
        if (auto* commercial = building.Commercial())
            commercial->ProfitCollectedEvent.Subscribe(this, &RewardProgressCollectProfitBase::OnProfitCollected);
    }
};

class RewardProgressCollectProfitCash final : public RewardProgressCollectProfitBase {
    using RewardProgressCollectProfitBase::RewardProgressCollectProfitBase;
    // Adds the cash part of the profit and ignores other currencies. A collection of 250 cash
    // moves the value by 250, one without cash by nothing.
    void OnProfitCollected(CommercialBuilding&, const Currencies& profit) override {
        Count(profit.GetValue(CurrencyType::Cash));
    }
};

class RewardProgressCollectProfitCount final : public RewardProgressCollectProfitBase {
    using RewardProgressCollectProfitBase::RewardProgressCollectProfitBase;
    // One collection adds 1, whatever its size.
    void OnProfitCollected(CommercialBuilding&, const Currencies&) override { Count(); }
};

// Counts speed-ups of the timers for construction, demolition and upgrade. A timer belongs to one
// piece of work, so the buildings' events are followed too, in order to find new timers as they
// start.
class RewardProgressSpeedupCount final : public RewardProgress {
public:
    using RewardProgress::RewardProgress;

    void RegisterForGameEvents() override {
        for (auto* event : IslandEvents()) event->Subscribe(this, &RewardProgressSpeedupCount::WatchTimersOf);
        // Work may already be running when the reward registers, and its timer would otherwise
        // stay unwatched until the building's next event.
        for (const auto& building : _island.Buildings()) WatchTimersOf(*building);
    }
    void UnregisterForGameEvents() override {
        for (auto* event : IslandEvents()) event->UnsubscribeAll(this);
        for (const auto& building : _island.Buildings()) IgnoreTimersOf(*building);
    }

private:
    // Registering and unregistering both walk this list, so an event added here is also dropped
    // again.
    std::array<Event<Building&>*, 3> IslandEvents() const {
        return {&_island.BuildingAddedEvent, &_island.ConstructionStateChangedEvent, &_island.UpgradeStateChangedEvent};
    }

    // The state tells which timer is running. The tests are independent, so more than one timer of
    // a building can be watched.
    void WatchTimersOf(Building& building) {
        if (IsConstructing(building)) Watch(building.Construction().ConstructionProcess());
        if (IsDemolishing(building)) Watch(building.Construction().DemolishProcess());
        if (IsUpgrading(building)) Watch(building.UpgradeLevel().UpgradeProcess());
    }
    // Goes through the three timers whatever the building's state, so a timer watched in an
    // earlier state is reached as well. Those that do not exist are null and are skipped.
    void IgnoreTimersOf(Building& building) {
        for (const auto& timer : {building.Construction().ConstructionProcess(),
                                  building.Construction().DemolishProcess(), building.UpgradeLevel().UpgradeProcess()})
            if (timer) timer->SpedUpEvent.UnsubscribeAll(this);
    }
    void Watch(const auto& timer) {
        if (!timer) return;
        timer->SpedUpEvent.UnsubscribeAll(this); // it may be known from an earlier change of its building
        // Thanks to the unsubscribing before it, a building that raises two events during the same
        // work still has one subscription here, and one speed-up counts as 1 and not 2.
        timer->SpedUpEvent.Subscribe(this, [this] { Count(); });
    }
};

// Gives the kinds one common signature, so that an instance of it fits the create pointer of
// RewardKind. It needs a Progress with the constructor of RewardProgress, which the classes above
// inherit.
template <class Progress>
std::unique_ptr<RewardProgress> Create(StorageDictionary storage, const RewardProperties& props, Balance& balance,
                                       Island& island) {
    return std::make_unique<Progress>(storage, props, balance, island);
}

// Moving a line changes the order in which a new city lists its rewards. The name is also the key
// of the saved progress, so a changed name no longer finds what was stored under the old one.
constexpr RewardKind Kinds[] = {
    {Properties::RewardCollectProfitCashBaseKey, Create<RewardProgressCollectProfitCash>},
    {Properties::RewardCollectProfitCountBaseKey, Create<RewardProgressCollectProfitCount>},
    {Properties::RewardCommercialBuildingsBaseKey, Create<RewardProgressFacilities<IsCommercial>>},
    {Properties::RewardCommunityBuildingsBaseKey, Create<RewardProgressFacilities<IsCommunity>>},
    {Properties::RewardDecorationBuildingsBaseKey, Create<RewardProgressFacilities<IsDecoration>>},
    {Properties::RewardDemolishBuildingsBaseKey, Create<RewardProgressDemolishBuildings>},
    {Properties::RewardEmployeesBaseKey, Create<RewardProgressEmployees>},
    {Properties::RewardFacilitiesBaseKey, Create<RewardProgressFacilities<IsAny>>},
    {Properties::RewardLevel10UpgradesBaseKey, Create<RewardProgressLevel10Upgrades>},
    {Properties::RewardPopulationBaseKey, Create<RewardProgressPopulation>},
    {Properties::RewardResidentialBuildingsBaseKey, Create<RewardProgressFacilities<IsResidential>>},
    {Properties::RewardRoadsBaseKey, Create<RewardProgressRoads>},
    {Properties::RewardSpeedupCountBaseKey, Create<RewardProgressSpeedupCount>},
    {Properties::RewardUpgradeBuildingsBaseKey, Create<RewardProgressUpgradeBuildings>},
};

} // namespace

// The span refers to a constant array that lives as long as the program, so callers may keep it.
std::span<const RewardKind> RewardKinds() {
    return Kinds;
}

} // namespace Mevo
