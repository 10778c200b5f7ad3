// The tutorials about a building that already stands: speeding it up, giving it a road, and upgrading it.
#pragma once

#include "tutorials/tutorial.h"

namespace Mevo {

class Building;

/// Its trigger never agrees: only a save that holds it as the current tutorial gets here.
class SpeedupTutorial final : public Tutorial {
public:
    enum class TutorialStep { None = 0, TextSpeedup = 1, PointerSpeedupIcon = 2, PointerSpeedupButton = 3 };

    explicit SpeedupTutorial(TutorialDirector& director) : Tutorial(director, TutorialType::SpeedupTutorial) {}
    void EndTutorial() override;

    TutorialStep Step() const { return TutorialStep(StepAsInteger()); }
    Mevo::Building& Building() const { return *_building; }
    void TextShown();
    void UpspeedableWillSpeedup();

private:
    void OnStarted() override;
    void OnRestored() override;
    void OnPopupOpened(PopupRequest& request) override;
    void OnPopupClosed(PopupRequest& request) override;
    bool FindBuilding();
    void Watch(Mevo::Building* building);

    std::shared_ptr<Mevo::Building> _building;
};

class RoadsTutorial final : public Tutorial {
public:
    enum class TutorialStep { RoadHUDButton = 2, RoadPlacement = 3 };

    explicit RoadsTutorial(TutorialDirector& director) : Tutorial(director, TutorialType::RoadsTutorial) {}

    static bool NeedsRoad(const Mevo::Building& building);

    TutorialStep Step() const { return TutorialStep(StepAsInteger()); }
    Mevo::Building& Building() const { return *_building; }
    /// The road bar has closed.
    void RoadConfirmClicked();

private:
    void OnStarted() override;
    void OnRestored() override;
    void OnPopupOpened(PopupRequest& request) override;
    bool FindBuilding();

    std::shared_ptr<Mevo::Building> _building;
};

class UpgradeTutorial final : public Tutorial {
public:
    enum class TutorialStep { None = 0, TextUpgrade = 1, PointerBuilding = 2, PointerUpgradeButton = 3 };

    explicit UpgradeTutorial(TutorialDirector& director) : Tutorial(director, TutorialType::UpgradeTutorial) {}
    void EndTutorial() override;

    /// Finished, within reach, and still without its first upgrade.
    static bool Qualifies(const Mevo::Building& building);

    TutorialStep Step() const { return TutorialStep(StepAsInteger()); }
    Mevo::Building& Building() const { return *_building; }
    void TextShown();

private:
    void OnStarted() override;
    void OnRestored() override;
    void OnPopupOpened(PopupRequest& request) override;
    void OnPopupClosed(PopupRequest& request) override;
    /// Ends the tutorial when no building qualifies.
    bool SetupTutorial();
    void Watch(Mevo::Building* building);

    std::shared_ptr<Mevo::Building> _building;
};

} // namespace Mevo
