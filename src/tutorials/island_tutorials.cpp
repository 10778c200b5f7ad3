/*
 * Leads the player through three lessons, each about one building of the island and each moving
 * through numbered steps as texts and popups come and go. Starting or restoring first looks for a
 * fitting building; with none, the lesson ends or is rewound through the director. An opened popup
 * moves the step forward, backing out moves it back, and the game's own events finish or rewind
 * it. The building is not saved, so a restored lesson has to search again before anything may call
 * Building().
 */
#include "tutorials/island_tutorials.h"

#include "game/buildings/building_requests.h"
#include "game/island/island.h"
#include "tutorials/tutorial_director.h"

namespace Mevo {

namespace {

// Takes a share in the building, so that a later UnsubscribeAll still reaches a live object. The
// building must itself be owned by a shared pointer; null stays null.
std::shared_ptr<Building> Held(Building* building) {
    return building ? building->shared_from_this() : nullptr;
}

// False while an upgrade is under way, and at the top: with a MaxLevel of 3, level 2 passes and
// level 3 does not.
bool HasAnUpgradeLeft(const Building& building) {
    const UpgradeLevel& level = building.UpgradeLevel();
    return level.State() == UpgradeState::Completed && level.Level() < building.Props().MaxLevel();
}

} // namespace

void SpeedupTutorial::OnStarted() {
    if (!FindBuilding()) return EndForLackOfABuilding("Speedup");
    BeginAt(TutorialStep::TextSpeedup);
}

void SpeedupTutorial::OnRestored() {
    if (Step() < TutorialStep::None || Step() > TutorialStep::PointerSpeedupButton) return;
    // The rewind ends this tutorial from within the call. As its trigger never agrees, it does not
    // come back.
    if (Step() == TutorialStep::None || !FindBuilding()) return _director.RewindTutorial(*this);
    StartOverAt(TutorialStep::TextSpeedup);
}

bool SpeedupTutorial::FindBuilding() {
    Watch(Island().GetFirstBuilding([](const Mevo::Building& building) {
        return building.Construction().State() == ConstructionState::Constructing;
    }));
    return _building != nullptr;
}

// Leaves the old building before taking the new one, so there is one subscription even when both
// are the same. A construction that finishes by itself leaves nothing to speed up, hence the
// rewind.
void SpeedupTutorial::Watch(Mevo::Building* building) {
    if (_building) _building->Construction().ConstructionFinishedEvent.UnsubscribeAll(this);
    _building = Held(building);
    if (building)
        building->Construction().ConstructionFinishedEvent.Subscribe(this, [this] { _director.RewindTutorial(*this); });
}

void SpeedupTutorial::TextShown() {
    if (Step() == TutorialStep::TextSpeedup) SetStep(TutorialStep::PointerSpeedupIcon);
}

void SpeedupTutorial::OnPopupOpened(PopupRequest& request) {
    const auto* speedup = dynamic_cast<SpeedupPopupRequest*>(&request);
    if (!speedup || Step() != TutorialStep::PointerSpeedupIcon) return;
    // The player may tap another construction than the one found at the start; the lesson then
    // follows that one. A process that belongs to no building's construction is ignored.
    Mevo::Building* const tapped = Island().GetFirstBuilding([speedup](const Mevo::Building& building) {
        return building.Construction().ConstructionProcess() == speedup->Upspeedable();
    });
    if (!tapped) return;
    Watch(tapped);
    SetStep(TutorialStep::PointerSpeedupButton);
}

void SpeedupTutorial::OnPopupClosed(PopupRequest& request) {
    if (Step() == TutorialStep::PointerSpeedupButton && request.GetPopupType() == PopupType::SpeedupPopup)
        SetStep(TutorialStep::PointerSpeedupIcon);
}

void SpeedupTutorial::UpspeedableWillSpeedup() {
    // Finishing also drops the subscription to ConstructionFinishedEvent, so a construction that
    // completes afterwards cannot rewind the lesson.
    if (Step() == TutorialStep::PointerSpeedupButton) Finish();
}

void SpeedupTutorial::EndTutorial() {
    Watch(nullptr);
    Tutorial::EndTutorial();
}

bool RoadsTutorial::NeedsRoad(const Mevo::Building& building) {
    return building.Unlocked() && !building.HasRoad() && building.Props().CheckForRoad();
}

bool RoadsTutorial::FindBuilding() {
    _building = Held(Island().GetFirstBuilding(NeedsRoad));
    return _building != nullptr;
}

void RoadsTutorial::OnStarted() {
    if (!FindBuilding()) return EndForLackOfABuilding("Roads");
    BeginAt(TutorialStep::RoadHUDButton);
}

void RoadsTutorial::OnRestored() {
    if (Step() != TutorialStep::RoadHUDButton && Step() != TutorialStep::RoadPlacement) return;
    if (!FindBuilding()) return _director.RewindTutorial(*this);
    // A save made at RoadPlacement (3) goes back to RoadHUDButton (2), with a building that may
    // differ from the earlier one.
    StartOverAt(TutorialStep::RoadHUDButton);
}

void RoadsTutorial::OnPopupOpened(PopupRequest& request) {
    if (Step() == TutorialStep::RoadHUDButton && request.GetPopupType() == PopupType::RoadConfirmPopup)
        SetStep(TutorialStep::RoadPlacement);
}

void RoadsTutorial::RoadConfirmClicked() {
    if (Step() != TutorialStep::RoadPlacement) return;
    // Only a road to the building found counts. If the bar closes without one, the player is sent
    // back to the button to try again.
    if (_building->HasRoad()) return Finish();
    SetStep(TutorialStep::RoadHUDButton);
}

bool UpgradeTutorial::Qualifies(const Mevo::Building& building) {
    // Level 0 alone is not enough: a building whose MaxLevel is 0 has no upgrade to teach and
    // fails in HasAnUpgradeLeft.
    return building.Unlocked() && building.IsCompleted() && HasAnUpgradeLeft(building) &&
           building.UpgradeLevel().Level() == 0;
}

// On false the director has already ended this tutorial, so callers must do nothing more with it.
bool UpgradeTutorial::SetupTutorial() {
    Watch(Island().GetFirstBuilding(Qualifies));
    if (_building) return true;
    EndForLackOfABuilding("Upgrade");
    return false;
}

void UpgradeTutorial::Watch(Mevo::Building* building) {
    if (_building) _building->UpgradeLevel().UpgradeStartedEvent.UnsubscribeAll(this);
    _building = Held(building);
    // No step is checked: an upgrade of the watched building finishes the lesson even while the
    // text is still up.
    if (building) building->UpgradeLevel().UpgradeStartedEvent.Subscribe(this, [this] { Finish(); });
}

void UpgradeTutorial::OnStarted() {
    if (SetupTutorial()) BeginAt(TutorialStep::TextUpgrade);
}

void UpgradeTutorial::OnRestored() {
    if (Step() == TutorialStep::None) return _director.ResetTutorial(*this);
    if (Step() < TutorialStep::None || Step() > TutorialStep::PointerUpgradeButton) return;
    if (SetupTutorial()) StartOverAt(TutorialStep::TextUpgrade);
}

void UpgradeTutorial::TextShown() {
    if (Step() == TutorialStep::TextUpgrade) SetStep(TutorialStep::PointerBuilding);
}

void UpgradeTutorial::OnPopupOpened(PopupRequest& request) {
    const auto* info = dynamic_cast<BuildingInfoPopupRequest*>(&request);
    if (!info || Step() != TutorialStep::PointerBuilding) return;
    // Another building will do if it has an upgrade left, even one above level 0, which Qualifies
    // would refuse. Watch then moves to it, so that its upgrade is the one that finishes the
    // lesson.
    if (info->Building() != _building && !HasAnUpgradeLeft(*info->Building())) return;
    Watch(info->Building().get());
    SetStep(TutorialStep::PointerUpgradeButton);
}

void UpgradeTutorial::OnPopupClosed(PopupRequest& request) {
    if (Step() == TutorialStep::PointerUpgradeButton && request.GetPopupType() == PopupType::BuildingInfoPopup)
        SetStep(TutorialStep::PointerBuilding);
}

void UpgradeTutorial::EndTutorial() {
    Watch(nullptr);
    Tutorial::EndTutorial();
}

} // namespace Mevo
