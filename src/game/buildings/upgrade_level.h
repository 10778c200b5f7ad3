// A building's level, from 0 as first built, and the upgrade under way.
#pragma once

#include "game/island/city_context.h"

namespace Mevo {

class Building;
class BuildingProperties;

enum class UpgradeState { Upgrading = 0, Completed = 1 };

class UpgradeLevel final : public ICanSerialize, public Receiver {
public:
    UpgradeLevel(Mevo::Building& building, StorageDictionary storage);
    void ResolveDependencies();
    StorageDictionary Serialize() override;

    int Level() const { return _level; }
    UpgradeState State() const { return _upgradeProcess ? UpgradeState::Upgrading : UpgradeState::Completed; }
    /// Null unless Upgrading.
    const std::shared_ptr<UpspeedableProcess>& UpgradeProcess() const { return _upgradeProcess; }
    Mevo::Building& Building() const { return _building; }
    const BuildingProperties& Props() const;

    /// Completed, not upgrading, below the last level, and affordable.
    bool CanUpgrade() const;
    /// Pays, and earns the experience, at once. Throws std::logic_error unless CanUpgrade.
    void StartUpgrade();

    Event<UpgradeLevel&> UpgradeStartedEvent;
    Event<UpgradeLevel&> UpgradeCompletedEvent;

private:
    struct Saved;

    void UpgradeBuilding();

    Mevo::Building& _building;
    StorageDictionary _storage;
    int _level;
    std::shared_ptr<UpspeedableProcess> _upgradeProcess;
};

} // namespace Mevo
