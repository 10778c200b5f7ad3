#include "game/buildings/upgrade_level.h"

#include "game/audio/audio_player.h"
#include "game/buildings/building.h"
#include "game/economy/balance.h"
#include "persistence/storage/stored_field.h"

#include <algorithm>
#include <stdexcept>

namespace Mevo {

namespace {

// How far a level can go is the balance's to say, and it is checked once the building knows its balance.
constexpr StoredField<int> StoredLevel{"Level"};
constexpr StoredField<UpgradeState> StoredState{"UpgradeState", UpgradeState::Completed,
                                                Within(UpgradeState::Upgrading, UpgradeState::Completed)};
constexpr std::string_view UpgradeProcessKey = "UpgradeProcess";

} // namespace

UpgradeLevel::UpgradeLevel(Mevo::Building& building, StorageDictionary storage)
    : _building(building), _storage(storage), _level(StoredLevel.Read(storage)) {}

void UpgradeLevel::ResolveDependencies() {
    if (const int known = std::clamp(_level, 0, Props().MaxLevel()); known != _level) {
        // The balance may have lost levels since the save.
        Log::Warning("The stored level {} of {} is not one of its levels; it is read as {}.", _level,
                     Props().BuildingName(), known);
        _level = known;
    }
    const bool isUpgrading = StoredState.Read(_storage) == UpgradeState::Upgrading;
    if (!isUpgrading || !_storage.Contains(UpgradeProcessKey) || _level == Props().MaxLevel()) return;
    _upgradeProcess = UpspeedableProcess::Restore(_storage.GetStorageDict(UpgradeProcessKey), _building.Context(),
                                                  {this, &UpgradeLevel::UpgradeBuilding}, Drain::SpeedupUpgrade);
    _upgradeProcess->SetSpeedupReward(Props().SpeedupXP()[_level + 1], &_building);
}

StorageDictionary UpgradeLevel::Serialize() {
    StoredLevel.Write(_storage, _level);
    StoredState.Write(_storage, State());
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
