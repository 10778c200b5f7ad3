/*
 * Keeps a building's level and runs the paid, timed upgrade to the next one. Loading takes two
 * steps: the constructor reads the saved fields, then ResolveDependencies, which needs the
 * building's properties, bounds the level and rebuilds the timer. StartUpgrade pays and creates a
 * process whose end calls UpgradeBuilding. Holding that process is what being upgraded means:
 * State and CanUpgrade both look at the pointer, and no separate flag is kept.
 */
#include "game/buildings/upgrade_level.h"

#include "game/audio/audio_player.h"
#include "game/buildings/building.h"
#include "game/economy/balance.h"
#include "persistence/storage/stored_field.h"

#include <algorithm>
#include <stdexcept>

namespace Mevo {

struct UpgradeLevel::Saved {
    // How far a level can go is the balance's to say, and it is checked once the building knows its balance; the
    // state is read then, since a level that can go no further upgrades no more.
    static constexpr auto State =
        Field<UpgradeLevel>(StoredField<UpgradeState>{"UpgradeState", UpgradeState::Completed,
                                                      Within(UpgradeState::Upgrading, UpgradeState::Completed)},
                            [](const UpgradeLevel& level) { return level.State(); });
    static constexpr auto Process = BuiltIfHeld(&UpgradeLevel::_upgradeProcess, "UpgradeProcess");
    static constexpr FieldList Fields{Field(&UpgradeLevel::_level, "Level"), State, Process};
};

UpgradeLevel::UpgradeLevel(Mevo::Building& building, StorageDictionary storage)
    : _building(building), _storage(storage) {
    Saved::Fields.Restore(storage, *this);
}

void UpgradeLevel::ResolveDependencies() {
    if (const int known = std::clamp(_level, 0, Props().MaxLevel()); known != _level) {
        // The balance may have lost levels since the save.
        Log::RepeatedWarning("unknown level", "The stored level {} of {} is not one of its levels; it is read as {}.",
                             _level, Props().BuildingName(), known);
        _level = known;
    }
    // Every save holds the timer of an upgrade under way.
    const bool isUpgrading = Saved::State.Read(_storage) == UpgradeState::Upgrading;
    if (isUpgrading) _storage.Require({Saved::Process.key});
    // The level rises only when an upgrade ends, so the one under way leads to _level + 1. With a
    // last level of 5, a stored 7 was cut to 5 above and its upgrade is dropped here, as there is
    // no level 6 to look up.
    if (!isUpgrading || _level == Props().MaxLevel()) return;
    _upgradeProcess = UpspeedableProcess::Restore(Saved::Process.In(_storage), _building.Context(),
                                                  {this, &UpgradeLevel::UpgradeBuilding}, Drain::SpeedupUpgrade);
    // The process does not save its reward, so it has to be set again after a load.
    _upgradeProcess->SetSpeedupReward(Props().SpeedupXP()[_level + 1], &_building);
}

StorageDictionary UpgradeLevel::Serialize() {
    Saved::Fields.Write(_storage, *this);
    return _storage;
}

const BuildingProperties& UpgradeLevel::Props() const {
    return _building.Props();
}

bool UpgradeLevel::CanUpgrade() const {
    // The level is compared before the cost is read, since the last level has no next one to
    // price.
    return !_upgradeProcess && _building.IsCompleted() && _level < Props().MaxLevel() &&
           _building.Context().balance.CanSpendCurrencies(Props().ConstructionUpgradeCost()[_level + 1], false);
}

void UpgradeLevel::StartUpgrade() {
    if (!CanUpgrade()) throw std::logic_error("Check CanUpgrade before calling StartUpgrade");
    const CityContext& context = _building.Context();
    // Cost, time and experience are looked up by the level being reached: going from 0 to 1 uses
    // entry 1.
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
    // Dropped before the event, so that listeners see Completed and can start the next upgrade
    // from it. The process outlives this reset, as its OnTimerEnded holds a reference to itself
    // while it calls here.
    _upgradeProcess.reset();
    ++_level;
    UpgradeCompletedEvent.Raise(*this);
}

} // namespace Mevo
