// The tutorials. The value is also the priority, lower first, and is stored in saves.
#pragma once

namespace Mevo {

enum class TutorialType {
    None = 0,
    WelcomeTutorial = 1,
    ResidentialBuildingTutorial = 2,
    SpeedupTutorial = 3,
    RoadsTutorial = 4,
    DecorationBuildingTutorial = 5,
    FirstLevelUpTutorial = 6,
    CommercialBuildingTutorial = 7,
    UpgradeTutorial = 8,
    WrapUpTutorial = 9,
};

} // namespace Mevo
