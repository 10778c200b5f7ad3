// A shop: it hires the town's unemployed and, with a road, makes one profit for each time that it is collected.
#pragma once

#include "game/buildings/headcount.h"
#include "game/clock/delayed_action.h"
#include "values/currencies.h"
#include "values/earn_source.h"

namespace Mevo {

class Building;
class CommercialBuildingProperties;

class CommercialBuilding final : public ICanSerialize, public Receiver {
public:
    CommercialBuilding(Building& building, StorageDictionary storage);
    StorageDictionary Serialize() override;

    const CommercialBuildingProperties& Props() const { return _props; }
    int Employees() const { return _staff.Count(); }
    /// 0 until the building is completed.
    int Jobs() const { return _staff.Capacity(); }
    const Headcount& Staff() const { return _staff; }

    /// Ready to be collected.
    const Currencies& CurrentProfit() const { return _currentProfit; }
    /// The running cycle, or null.
    const std::shared_ptr<DelayedAction>& NextProfitAction() const { return _nextProfitAction; }

    /// False when there is nothing to collect. Starts the next cycle.
    bool CollectProfit(const EarnSource& source);
    void StopCommercialProcess();

    Event<CommercialBuilding&> ProfitChangedEvent;
    Event<CommercialBuilding&, const Currencies&> ProfitCollectedEvent;
    Event<CommercialBuilding&, int, int> EmployeesChangedEvent;

private:
    struct Saved;

    void Open();
    void UpdateJobs();
    void StartCommercialProcess();
    void UpdateProfit();
    void OnEmployeesChanged(int oldEmployees, int newEmployees);
    void OnBuildingHasRoad();
    void OnDemolishStarted();

    Building& _building;
    const CommercialBuildingProperties& _props;
    StorageDictionary _storage;
    Headcount _staff;
    Currencies _currentProfit;
    std::shared_ptr<DelayedAction> _nextProfitAction;
};

} // namespace Mevo
