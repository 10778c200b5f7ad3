/*
 * Runs the shop's cycle: staff arrive, a timer runs, UpdateProfit turns it into profit, and
 * CollectProfit pays that out and tries to start the next timer. _nextProfitAction is non-null
 * while a timer runs, and StartCommercialProcess relies on that to keep to one. The constructor
 * ties this to the building's events: completion opens the shop, a lost road, an upgrade or a
 * demolition cancels the timer, and a new road, a finished upgrade or the first employee can start
 * it again.
 */
#include "game/buildings/commercial_building.h"

#include "game/buildings/building.h"
#include "game/economy/balance.h"
#include "game/island/island.h"
#include "persistence/storage/stored_field.h"
#include "properties/properties.h"

namespace Mevo {

struct CommercialBuilding::Saved {
    static constexpr auto Staff =
        Field<CommercialBuilding>(StoredField<int>{"employees", 0, Within(0, Headcount::MostStored)},
                                  [](const CommercialBuilding& shop) { return shop.Employees(); });
    static constexpr auto Process = BuiltIfHeld(&CommercialBuilding::_nextProfitAction, "commercialProcess");
    static constexpr FieldList Fields{Staff, Field(&CommercialBuilding::_currentProfit, "profit"), Process};
};

CommercialBuilding::CommercialBuilding(Building& building, StorageDictionary storage)
    : _building(building),
      _props(dynamic_cast<const CommercialBuildingProperties&>(building.Props())),
      _storage(Saved::Fields.RequireUnlessNew(storage)),
      _staff(Saved::Staff.Read(storage)) {
    Saved::Fields.Read(storage, *this);
    const CityContext& context = building.Context();
    // Must precede Open, which would otherwise find no timer and could start a full one in place
    // of the stored one.
    if (Saved::Process.IsIn(storage))
        _nextProfitAction = DelayedAction::Restore(Saved::Process.In(storage), context.timeKeeper, false,
                                                   {this, &CommercialBuilding::UpdateProfit});
    const GameProperties& game = context.properties.GameProperties();
    const auto unemployed = [&island = building.Island()] {
        return island.Population().CurrentPopulation() - island.Population().CurrentEmployees();
    };
    _staff.Bind(context.timeKeeper,
                {game.EmployeesIncreaseFastSeconds(), game.EmployeesIncreaseSlowSeconds(), unemployed});
    _staff.ChangedEvent.Subscribe(this, &CommercialBuilding::OnEmployeesChanged);

    building.BuildingHasRoadEvent.Subscribe(this, &CommercialBuilding::OnBuildingHasRoad);
    building.Construction().ConstructionCompletedEvent.Subscribe(this, &CommercialBuilding::Open);
    building.Construction().DemolishStartedEvent.Subscribe(this, &CommercialBuilding::OnDemolishStarted);
    building.UpgradeLevel().UpgradeStartedEvent.Subscribe(this, &CommercialBuilding::StopCommercialProcess);
    building.UpgradeLevel().UpgradeCompletedEvent.Subscribe(this, &CommercialBuilding::UpdateJobs);
    // A completion that came before the subscription above would be missed, so the shop opens
    // itself here.
    if (building.IsCompleted()) Open();
}

StorageDictionary CommercialBuilding::Serialize() {
    Saved::Fields.Write(_storage, *this);
    return _storage;
}

void CommercialBuilding::Open() {
    _staff.Start();
    UpdateJobs();
}

void CommercialBuilding::UpdateJobs() {
    _staff.SetCapacity(_props.MaxEmployees()[_building.UpgradeLevel().Level()]);
    StartCommercialProcess();
}

void CommercialBuilding::StartCommercialProcess() {
    if (_nextProfitAction || _building.UpgradeLevel().State() != UpgradeState::Completed || !_building.HasRoad() ||
        Employees() <= 0)
        return;
    _nextProfitAction =
        std::make_shared<DelayedAction>(_building.Context().timeKeeper, double(_props.ProfitTimeSeconds()), 1, false,
                                        Action(this, &CommercialBuilding::UpdateProfit));
}

void CommercialBuilding::StopCommercialProcess() {
    // The time already run is lost: a later start waits the full ProfitTimeSeconds again.
    if (_nextProfitAction) std::exchange(_nextProfitAction, nullptr)->CancelAction(); // a view may still hold it
}

void CommercialBuilding::UpdateProfit() {
    _nextProfitAction.reset();
    const Currencies& full = _props.Profit()[_building.UpgradeLevel().Level()];
    // With a full profit of 100 and 5 of 10 jobs filled, an empty till becomes (0 + 100) * 5 / 10
    // = 50. If 50 is still uncollected and the shop is fully staffed, the sum of 150 is capped to
    // 100. The test for jobs avoids dividing by zero.
    if (Jobs() > 0) _currentProfit = ((_currentProfit + full) * Employees() / Decimal(Jobs())).Cap(full);
    ProfitChangedEvent.Raise(*this);
}

bool CommercialBuilding::CollectProfit(const EarnSource& source) {
    if (_currentProfit.IsEmpty()) return false;
    // Emptied before paying out, so a listener that collects again during the payment finds
    // nothing.
    const Currencies profit = std::exchange(_currentProfit, {});
    _building.Context().balance.EarnCurrencies(profit, source);
    ProfitChangedEvent.Raise(*this);
    ProfitCollectedEvent.Raise(*this, profit);
    StartCommercialProcess();
    return true;
}

void CommercialBuilding::OnEmployeesChanged(int oldEmployees, int newEmployees) {
    EmployeesChangedEvent.Raise(*this, oldEmployees, newEmployees);
    // Going from 0 to 1 tries to start a timer; 1 to 2 does not, so further staff cannot set off
    // another cycle while a profit waits to be collected.
    if (oldEmployees == 0) StartCommercialProcess();
}

void CommercialBuilding::OnBuildingHasRoad() {
    if (_building.HasRoad())
        StartCommercialProcess();
    else
        StopCommercialProcess();
}

void CommercialBuilding::OnDemolishStarted() {
    StopCommercialProcess();
    _staff.Evict();
}

} // namespace Mevo
