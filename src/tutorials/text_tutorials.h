// The tutorials in which the advisor only talks: the welcome, the first new level, and the farewell.
#pragma once

#include "tutorials/tutorial.h"

namespace Mevo {

class WelcomeTutorial final : public Tutorial {
public:
    enum class TutorialStep { None = 0, TextWelcome = 1 };

    explicit WelcomeTutorial(TutorialDirector& director) : Tutorial(director, TutorialType::WelcomeTutorial) {}

    TutorialStep Step() const { return TutorialStep(StepAsInteger()); }
    void TextShown();

private:
    void OnStarted() override;
};

class FirstLevelUpTutorial final : public Tutorial {
public:
    enum class TutorialStep { None = 0, TextLevelUp = 1 };
    static constexpr std::int64_t RequiredLevel = 2;

    explicit FirstLevelUpTutorial(TutorialDirector& director)
        : Tutorial(director, TutorialType::FirstLevelUpTutorial) {}

    TutorialStep Step() const { return TutorialStep(StepAsInteger()); }
    void TextShown();

private:
    void OnStarted() override { BeginAt(TutorialStep::TextLevelUp); }
    void OnRestored() override;
    void OnPopupOpened(PopupRequest& request) override;
};

/// The last one: when it is finished, all are. Meanwhile the advisor's button opens her small popup.
class WrapUpTutorial final : public Tutorial {
public:
    enum class TutorialStep { TextWrapUp = 1, PointCityAdvisor = 3, HideQuitButton = 4 };

    explicit WrapUpTutorial(TutorialDirector& director) : Tutorial(director, TutorialType::WrapUpTutorial) {}
    void EndTutorial() override;

    TutorialStep Step() const { return TutorialStep(StepAsInteger()); }
    void TextShown();
    void CityAdvisorShown();
    void QuitButtonHidden();

private:
    void OnStarted() override { BeginAt(TutorialStep::TextWrapUp); }
    void OnPopupRequested(PopupRequest& request) override;

    /// Ended from outside, before its last step.
    bool _globalEnd = false;
};

} // namespace Mevo
