// The nine tutorials by their type, and the condition on which each of them starts.
#pragma once

#include "tutorials/tutorial.h"

#include <array>

namespace Mevo {

inline constexpr std::array AllTutorialTypes{TutorialType::WelcomeTutorial,
                                             TutorialType::ResidentialBuildingTutorial,
                                             TutorialType::SpeedupTutorial,
                                             TutorialType::RoadsTutorial,
                                             TutorialType::DecorationBuildingTutorial,
                                             TutorialType::FirstLevelUpTutorial,
                                             TutorialType::CommercialBuildingTutorial,
                                             TutorialType::UpgradeTutorial,
                                             TutorialType::WrapUpTutorial};

/// Both give null for None and, with a warning, for a number that is no type.
std::shared_ptr<Tutorial> CreateTutorial(TutorialType type, TutorialDirector& director);
std::unique_ptr<TutorialTrigger> CreateTutorialTrigger(TutorialType type, TutorialDirector& director);

} // namespace Mevo
