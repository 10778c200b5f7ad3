/*
 * Moves three talking lessons along as the view reports each text or pointer shown, and finishes
 * them through the director; popups can finish the level lesson early or be swapped during the
 * farewell.
 */
#include "tutorials/text_tutorials.h"

#include "game/advisor/advisor_requests.h"
#include "game/economy/level_up_popup_request.h"
#include "services/analytics/analytics.h"
#include "tutorials/tutorial_director.h"

namespace Mevo {

void WelcomeTutorial::OnStarted() {
    Analytics::TutorialBegin();
    BeginAt(TutorialStep::TextWelcome);
}

void WelcomeTutorial::TextShown() {
    if (Step() == TutorialStep::TextWelcome) Finish();
}

void FirstLevelUpTutorial::OnRestored() {
    // The text has to be shown afresh, so the lesson goes back to its trigger, which agrees only
    // while the level is still 2.
    if (Step() == TutorialStep::None || Step() == TutorialStep::TextLevelUp) _director.RewindTutorial(*this);
}

void FirstLevelUpTutorial::OnPopupOpened(PopupRequest& request) {
    const auto* levelUp = dynamic_cast<LevelUpPopupRequest*>(&request);
    // A popup for level 2 leaves the lesson alone; one for level 3 finishes it, as its text would
    // come too late.
    if (levelUp && levelUp->NewLevel() > RequiredLevel) Finish();
}

void FirstLevelUpTutorial::TextShown() {
    if (Step() == TutorialStep::TextLevelUp) Finish();
}

void WrapUpTutorial::OnPopupRequested(PopupRequest& request) {
    if (dynamic_cast<BigCityAdvisorPopupRequest*>(&request)) request.Override(CityAdvisorPopupRequest());
}

void WrapUpTutorial::TextShown() {
    if (Step() == TutorialStep::TextWrapUp) SetStep(TutorialStep::PointCityAdvisor);
}

void WrapUpTutorial::CityAdvisorShown() {
    if (Step() == TutorialStep::PointCityAdvisor) SetStep(TutorialStep::HideQuitButton);
}

void WrapUpTutorial::QuitButtonHidden() {
    if (Step() == TutorialStep::HideQuitButton && !_globalEnd) Finish();
}

void WrapUpTutorial::EndTutorial() {
    Tutorial::EndTutorial();
    if (Step() == TutorialStep::HideQuitButton) return;
    // Set before SetStep, whose event may lead straight to QuitButtonHidden; without the flag that
    // would finish the tutorial a second time.
    _globalEnd = true;
    SetStep(TutorialStep::HideQuitButton);
}

} // namespace Mevo
