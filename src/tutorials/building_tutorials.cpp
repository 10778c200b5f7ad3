/*
 * Leads the player from the shop button to a placed building, as a chain of steps moved on by
 * popup events, TextShown and BuildConfirmed. The current step is held as a plain number; each
 * tutorial's own map turns steps into numbers in GoTo and back again in Step. BuildingLesson looks
 * up the building to teach and a spot for it. The tutorial finishes when a fitting building is
 * added, or on restoring if one is found already.
 */
#include "tutorials/building_tutorials.h"

#include "game/economy/balance.h"
#include "game/island/island.h"
#include "popups/popup_manager.h"
#include "properties/objects/placement_properties.h"
#include "properties/properties.h"
#include "tutorials/tutorial_director.h"

namespace Mevo {

using enum BuildingTutorial::TutorialStep;

// The building is looked up through props, so props must stay declared before it. Either may be
// null, but a building implies props, which is why the methods test the building alone.
BuildingLesson::BuildingLesson(Island& island, std::string_view baseKey)
    : island(island),
      props(island.Context().properties.GetProperties<BuildingTutorialProperties>(baseKey)),
      building(props ? island.Context().properties.GetProperties<BuildingProperties>(props->BuildingName()) : nullptr) {
}

bool BuildingLesson::IsUnlocked() const {
    return building && island.Context().balance.XPLevel().Level() >= building->UnlockLevel();
}

bool BuildingLesson::IsAffordable() const {
    return building && island.Context().balance.CanSpendCurrencies(building->ConstructionCost(), false);
}

bool BuildingLesson::IsBuilt() const {
    return building && island.GetBuildingCount(*building) > 0;
}

std::optional<GridIndex> BuildingLesson::FindLocation() const {
    if (!building) return std::nullopt;
    return island.FindFreeGridIndex(props->BuildingPosition(), building->BuildingSize(), building->SurfaceType());
}

BuildingTutorial::BuildingTutorial(TutorialDirector& director, TutorialType type, std::string_view baseKey,
                                   ShopCategory category, StepNumbers numbers)
    : Tutorial(director, type), _lesson(director.Island(), baseKey), _category(category), _numbers(std::move(numbers)) {
    // Subscribed from construction on, so the taught building is noticed at whatever step it
    // appears.
    Island().BuildingAddedEvent.Subscribe(this, &BuildingTutorial::OnBuildingAdded);
}

// The same number means different steps in different tutorials: 5 is PreviewBuilding for the
// residential one and PointerFirstShopItem for the other two. A number outside the map, such as 7
// in the residential one, gives Unknown.
BuildingTutorial::TutorialStep BuildingTutorial::Step() const {
    for (const auto& [step, number] : _numbers)
        if (number == StepAsInteger()) return step;
    return Unknown;
}

// The popups that it was in the middle of are gone.
void BuildingTutorial::OnRestored() {
    // A known step is not resumed but sent back to the shop button: a residential tutorial stored
    // at 6 starts over at 2.
    if (Step() == Unknown) return;
    if (FindBuilding()) return Finish();
    StartOverAt(_numbers.at(PointerShopMenu));
}

void BuildingTutorial::OnPopupOpened(PopupRequest& request) {
    const TutorialStep step = Step();
    const PopupType opened = request.GetPopupType();
    // The commercial tutorial has this text and stops at it first; the others go straight to the
    // category button.
    if (step == PointerShopMenu && opened == PopupType::ShopPopup)
        return GoTo(PointerShopCategoryButton, TextBuildCommercialBuilding);
    if (step == PointerShopCategoryButton && opened == PopupType::BuildingsShopPopup) {
        // The base class answers another category by returning to the shop button, while the
        // commercial tutorial stays where it is.
        if (dynamic_cast<BuildingsShopPopupRequest&>(request).Category() != _category) return OnOtherCategoryOpened();
        return GoTo(PointerFirstShopItem, TextPopulation);
    }
    if (step == PointerFirstShopItem && opened == PopupType::PreviewBuildingInfoPopup) return GoTo(PreviewBuilding);
    // Without a free spot there is nothing to point at, so the tutorial finishes. The residential
    // one falls back to a default spot and goes on.
    if (step == WaitForBuildConfirmPopup && opened == PopupType::BuildConfirmPopup)
        return GetBuildLocation() ? GoTo(PointerConfirmPlace) : Finish();
}

// Moves on at the request, before the confirm popup opens. If the preview closes in between,
// OnPopupClosed finds the waiting step and leaves it alone, instead of going back to the first
// shop item.
void BuildingTutorial::OnPopupRequested(PopupRequest& request) {
    if (Step() == PreviewBuilding && request.GetPopupType() == PopupType::BuildConfirmPopup)
        GoTo(WaitForBuildConfirmPopup);
}

void BuildingTutorial::OnPopupClosed(PopupRequest& request) {
    const PopupType closed = request.GetPopupType();
    if (closed != PopupType::ShopPopup && closed != PopupType::BuildingsShopPopup &&
        closed != PopupType::PreviewBuildingInfoPopup && closed != PopupType::BuildConfirmPopup)
        return;
    switch (Step()) {
    case TextBuildCommercialBuilding:
    case PointerShopCategoryButton:
        // A shop popup that is still queued will come back, so the step is kept for it.
        if (!PopupManager().IsPopupQueued(PopupType::ShopPopup)) GoTo(PointerShopMenu);
        return;
    case PointerFirstShopItem: return GoTo(PointerShopCategoryButton);
    case PreviewBuilding: return GoTo(PointerFirstShopItem);
    case PointerConfirmPlace: return GoTo(PointerShopMenu);
    default: return;
    }
}

void BuildingTutorial::TextShown() {
    if (Step() != TextBuildCommercialBuilding && Step() != TextPopulation) return;
    // Lets a reopened shop skip the text. One flag is enough, as a tutorial has at most one text;
    // it is not stored, so a restored tutorial shows its text again.
    _textShown = true;
    GoTo(Step() == TextPopulation ? PointerFirstShopItem : PointerShopCategoryButton);
}

// Has to run before the building is added: OnBuildingAdded takes the step BuildingPlaced as the
// sign that the player was guided, and only then changes the construction time.
void BuildingTutorial::BuildConfirmed() {
    if (Step() == PointerConfirmPlace) GoTo(BuildingPlaced);
}

void BuildingTutorial::OnBuildingAdded(Building& building) {
    // Compares addresses, so it is true just for the properties object that the lesson found, and
    // false when the lesson has no building.
    const bool isTaught = &building.Props() == _lesson.building;
    const bool wasGuided = Step() == BuildingPlaced;
    const auto& construction = building.Construction().ConstructionProcess();
    if (wasGuided && isTaught && construction)
        construction->RescheduleWithDelay(_lesson.props->ConstructionTimeSeconds());
    // A player who got there another way, as by the advisor's suggestion, is not asked for a second one.
    if (wasGuided || isTaught) Finish();
}

void BuildingTutorial::EndTutorial() {
    Island().BuildingAddedEvent.UnsubscribeAll(this);
    Tutorial::EndTutorial();
}

// These numbers are what a stored tutorial is read back with, so changing one would turn saved
// progress into another step.
ResidentialBuildingTutorial::ResidentialBuildingTutorial(TutorialDirector& director)
    : BuildingTutorial(director, TutorialType::ResidentialBuildingTutorial, Properties::ResidentialTutorialBaseKey,
                       ShopCategory::Residential,
                       {{PointerShopMenu, 2},
                        {PointerShopCategoryButton, 3},
                        {PointerFirstShopItem, 4},
                        {PreviewBuilding, 5},
                        {WaitForBuildConfirmPopup, 6},
                        {PointerConfirmPlace, 8},
                        {BuildingPlaced, 9}}) {}

DecorationBuildingTutorial::DecorationBuildingTutorial(TutorialDirector& director)
    : BuildingTutorial(director, TutorialType::DecorationBuildingTutorial, Properties::DecorationTutorialBaseKey,
                       ShopCategory::Decoration,
                       {{PointerShopMenu, 2},
                        {PointerShopCategoryButton, 3},
                        {TextPopulation, 4},
                        {PointerFirstShopItem, 5},
                        {PreviewBuilding, 6},
                        {WaitForBuildConfirmPopup, 7},
                        {PointerConfirmPlace, 9},
                        {BuildingPlaced, 10}}) {}

// Asks for a decoration of whatever kind, not for the lesson's own building.
bool DecorationBuildingTutorial::FindBuilding() const {
    return Island().BuildingExists(&Building::Decoration);
}

// The text at 3 comes between the shop and its category button; once it is tapped away, TextShown
// goes on to 4.
CommercialBuildingTutorial::CommercialBuildingTutorial(TutorialDirector& director)
    : BuildingTutorial(director, TutorialType::CommercialBuildingTutorial, Properties::CommercialTutorialBaseKey,
                       ShopCategory::Commercial,
                       {{PointerShopMenu, 2},
                        {TextBuildCommercialBuilding, 3},
                        {PointerShopCategoryButton, 4},
                        {PointerFirstShopItem, 5},
                        {PreviewBuilding, 6},
                        {WaitForBuildConfirmPopup, 7},
                        {PointerConfirmPlace, 8},
                        {BuildingPlaced, 9}}) {}

bool CommercialBuildingTutorial::FindBuilding() const {
    return Island().BuildingExists(&Building::Commercial);
}

} // namespace Mevo
