// One view for each tutorial, which draws the guidance of its current step on the director's view.
#pragma once

#include "engine/scene/component.h"
#include "popups/popup_request.h"
#include "ui/tutorials/tutorial_director_view.h"

namespace Mevo {

class Building;
class PopupManager;

/// Lasts from its tutorial's start to the end of the frame in which that ends, and keeps it that long.
class TutorialView : public Component {
public:
    /// From a building's centre to where the camera looks, so that the advisor does not cover the building.
    static constexpr GridPoint CityAdvisorBuildingScrollToOffset{2, 3};
    static constexpr GridPoint BuildingPointerOffsetPercentage{0.7f, 0.325f};

    virtual void Init();
    virtual void Deinit();
    TutorialType Type() const;

    /// A popup that the step does not live in takes its guidance away, and gives it back when it closes.
    virtual void OnPopupShown(Popup& popup);
    virtual void OnPopupHidden(Popup& popup);

protected:
    using Target = TutorialDirectorView::Target;

    TutorialView(TutorialDirectorView& guide, std::shared_ptr<Tutorial> tutorial)
        : _guide(guide), _tutorial(std::move(tutorial)) {}

    /// On a cleared screen. False for a step that it does not know.
    virtual bool DrawStep() = 0;
    virtual void Clear();
    void OnTutorialStepChanged();

    PopupManager& Popups() const;
    /// Taps pass her by.
    void Advise(std::string key);
    void Advise(ILocalizedString text);
    /// A tap anywhere goes on.
    void Tell(ILocalizedString text, Action tapped);
    void PointAndMask(Target target);
    /// Brings it into view below the advisor, who then keeps clear of `shown`, what stands there.
    void ScrollTo(GridArea area, const SceneObject* shown) const;
    void ScrollTo(const Building& building) const;

    bool IsStepPopupOnTop() const;

    TutorialDirectorView& _guide;
    /// The popup in which the step's guidance lives, if any.
    std::optional<PopupType> _currentStepPopup;

private:
    std::shared_ptr<Tutorial> _tutorial;
};

/// On the director view's object.
TutorialView& AddTutorialView(TutorialDirectorView& guide, const std::shared_ptr<Tutorial>& tutorial);

} // namespace Mevo
