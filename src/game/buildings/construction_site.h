// Carries a building through its life: under construction, waiting for materials, working, and being demolished.
#pragma once

#include "game/island/city_context.h"
#include "services/notifications/notification_data.h"
#include "values/currencies.h"

namespace Mevo {

class Building;
class BuildingProperties;

enum class ConstructionState { Constructing = 0, Constructed = 1, Completed = 2, Demolishing = 3, Demolished = 4 };

class ConstructionSite final : public ICanSerialize, public INotificationProvider, public Receiver {
public:
    ConstructionSite(Mevo::Building& building, StorageDictionary storage);
    /// For a new building, which earns its experience at once. Constructed and free means Completed.
    void Begin(ConstructionState startState);
    /// For a stored one.
    void ResolveDependencies();
    StorageDictionary Serialize() override;
    static bool IsStoredAs(const StorageDictionary& storage, ConstructionState state);

    ConstructionState State() const { return _state; }
    /// Each exists only in its own state.
    const std::shared_ptr<UpspeedableProcess>& ConstructionProcess() const { return _constructionProcess; }
    const std::shared_ptr<UpspeedableProcess>& DemolishProcess() const { return _demolishProcess; }
    const Currencies& BuildingMaterials() const;
    bool CompletionIsFree() const { return BuildingMaterials().IsEmpty(); }
    bool CanComplete() const { return _state == ConstructionState::Constructed; }
    bool CanDemolish() const { return _state == ConstructionState::Completed; }
    bool CanSpendBuildingMaterials() const;

    Mevo::Building& Building() const { return _building; }
    const BuildingProperties& Props() const;
    Mevo::Balance& Balance() const { return Context().balance; }
    Mevo::PopupManager& PopupManager() const { return Context().popupManager; }

    /// Pays the materials of a Constructed site. Nothing changes when they cannot be paid.
    void CompleteBuilding(bool purchaseMissingCurrencies);
    /// Does nothing unless Completed.
    void StartDemolishingBuilding();

    std::vector<NotificationData> GetNotifications() override;

    Event<ConstructionSite&> ConstructionFinishedEvent;
    Event<ConstructionSite&> ConstructionCompletedEvent;
    Event<ConstructionSite&> DemolishStartedEvent;
    Event<ConstructionSite&> DemolishCompletedEvent;

private:
    struct Saved;

    const CityContext& Context() const;
    void FollowConstruction();
    void ConstructBuilding();
    void DemolishBuilding();

    Mevo::Building& _building;
    StorageDictionary _storage;
    ConstructionState _state;
    std::shared_ptr<UpspeedableProcess> _constructionProcess;
    std::shared_ptr<UpspeedableProcess> _demolishProcess;
};

} // namespace Mevo
