#include "game/buildings/upgrade_level.h"

#include "game/audio/audio_player.h"
#include "game/buildings/building.h"
#include "game/economy/balance.h"

#include <algorithm>
#include <stdexcept>

namespace Mevo {

namespace {

constexpr std::string_view LevelKey = "Level";
constexpr std::string_view UpgradeStateKey = "UpgradeState";
constexpr std::string_view UpgradeProcessKey = "UpgradeProcess";

} // namespace

UpgradeLevel::UpgradeLevel(Mevo::Building& building, StorageDictionary storage)
    : _building(building), _storage(storage), _level(storage.Get<int>(LevelKey)) {}

void UpgradeLevel::ResolveDependencies() {
    _level = std::clamp(_level, 0, Props().MaxLevel()); // the balance may have lost levels since the save
    const bool isUpgrading =
        _storage.Get<UpgradeState>(UpgradeStateKey, UpgradeState::Completed) == UpgradeState::Upgrading;
    if (!isUpgrading || !_storage.Contains(UpgradeProcessKey) || _level == Props().MaxLevel()) return;
    _upgradeProcess = std::make_shared<UpspeedableProcess>(_storage.GetStorageDict(UpgradeProcessKey));
    _upgradeProcess->ResolveDependencies(_building.Context(), {this, &UpgradeLevel::UpgradeBuilding},
                                         Drain::SpeedupUpgrade);
    _upgradeProcess->SetSpeedupReward(Props().SpeedupXP()[_level + 1], &_building);
}

StorageDictionary UpgradeLevel::Serialize() {
    _storage.Set(LevelKey, _level);
    _storage.Set(UpgradeStateKey, State());
    _storage.SetOrRemove(UpgradeProcessKey, _upgradeProcess);
    return _storage;
}

const BuildingProperties& UpgradeLevel::Props() const {
    return _building.Props();
}

bool UpgradeLevel::CanUpgrade() const {
    return !_upgradeProcess && _building.IsCompleted() && _level < Props().MaxLevel() &&
           _building.Context().balance.CanSpendCurrencies(Props().ConstructionUpgradeCost()[_level + 1], false);
}

void UpgradeLevel::StartUpgrade() {
    if (!CanUpgrade()) throw std::logic_error("Check CanUpgrade before calling StartUpgrade");
    const CityContext& context = _building.Context();
    const int next = _level + 1;
    context.balance.SpendCurrencies(Props().ConstructionUpgradeCost()[next], false, Drain::None);
    _upgradeProcess =
        std::make_shared<UpspeedableProcess>(context, Props().ConstructionUpgradeTimeSeconds()[next], 1, 1.0f,
                                             Action(this, &UpgradeLevel::UpgradeBuilding), Drain::SpeedupUpgrade);
    _upgradeProcess->SetSpeedupReward(Props().SpeedupXP()[next], &_building);
    if (const Currency& xp = Props().ConstructionXP()[next]; !xp.IsEmpty())
        context.balance.EarnCurrencies(xp, &_building);
    PlaySound(Clip::Build);
    UpgradeStartedEvent.Raise(*this);
}

void UpgradeLevel::UpgradeBuilding() {
    _upgradeProcess.reset();
    ++_level;
    UpgradeCompletedEvent.Raise(*this);
}

} // namespace Mevo
