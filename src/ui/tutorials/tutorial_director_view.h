// The overlay above the heads-up display and the popups on which the current tutorial's view draws its guidance.
#pragma once

#include "engine/events/handle.h"
#include "ui/tutorials/guidance_views.h"
#include "values/grid.h"
#include "values/tutorial_type.h"

#include <memory>

namespace Mevo {

class Button;
class GridView;
class Popup;
class PopupManagerView;
class Tutorial;
class TutorialDirector;
class TutorialView;

class TutorialDirectorView final : public Component {
public:
    /// The real buttons that the hand points at and the mask leaves free.
    enum class Target {
        ShopMenu,
        ShopMenuResidentialCategory,
        ShopMenuCommercialCategory,
        ShopMenuDecorationCategory,
        BuildingShopPopupFirstShopItem,
        BuildConfirmPopupOKButton,
        SpeedupPopupButton,
        UpgradePopupButton,
        RoadMenu,
        CityAdvisorButton,
    };
    enum class TextPositionType { CenterScreen, TopCenterScreen, AdvisorDefault };

    /// On a screen canvas; `hud` holds the heads-up display's buttons.
    explicit TutorialDirectorView(SceneObject& hud);
    void Init(TutorialDirector& director, Mevo::GridView& gridView, PopupManagerView& popupManagerView);

    Mevo::GridView& GridView() const { return *_gridView; }
    Button& DemolishButton() const;

    void Clear();

    void ShowPointer(Target target);
    void UIPointerTo(GuidancePlace place, float rotation) { _pointer.Show(place, rotation); }
    void UIPointerTo(SceneObject& target, float rotation);
    void WorldPointerTo(Vec2 worldPosition, float rotation) { _pointer.ShowInWorld(worldPosition, rotation); }
    void WorldPointerTo(GridPoint gridPoint, float rotation);
    void HidePointer() { _pointer.Hide(); }
    void SwipingPointTo(GuidancePlace place, float rotation, float swipeLength) {
        _swipingPointer.Show(place, rotation, swipeLength);
    }
    void HideSwipingPointer() { _swipingPointer.Hide(); }

    /// `clickable` lets taps through the darkness too.
    void ShowMask(Target target, bool clickable);
    void ShowMask(SceneObject& target, bool clickable);
    void ShowMask(GuidancePlace place, Vec2 size, bool clickable);
    void HideMask();

    void ShowTextBalloon(TextPositionType position, ILocalizedString text);
    void ShowTextBalloon(GuidancePlace place, ILocalizedString text);
    void HideTextBalloon();
    void ShowCityAdvisor(TextPositionType position, ILocalizedString text, bool flip, bool handleClicks);
    void ShowCityAdvisor(GuidancePlace place, ILocalizedString text, bool flip, bool handleClicks);
    void HideCityAdvisor();
    /// What the guidance speaks of in the town: the advisor keeps clear of where the camera is taking it, until the
    /// guidance is cleared.
    void KeepInSight(const SceneObject& worldObject) { _inSight = worldObject; }
    /// Scrolls the town so that the area lies in the middle of what the guidance and the bar of the popup on top leave
    /// of the window.
    void FrameInSight(GridArea area);
    /// What the guidance covers of the window while a building is placed.
    std::vector<Rect> PlacementCovers() const;
    /// What she says, without showing her anew.
    void RewordCityAdvisor(ILocalizedString text);

    /// While it is on, a tap anywhere raises ScreenClickedEvent and reaches nothing else.
    void ToggleClickHandle(bool enabled) { _clickHandler.SetActive(enabled); }
    void ToggleQuitButton(bool enabled) { _quitButton.SetActive(enabled); }

    void OnLateFrame() override;
    void OnScreenClicked();
    void OnQuitTutorialClicked();

    Event<> ScreenClickedEvent;

private:
    GuidanceTarget Locate(Target target) const;
    /// On the screen: the hole, what the hand points at, what she speaks of in the town and the dialog that is open.
    std::vector<TutorialCityAdvisorView::Sight> AreasInSight() const;
    std::optional<Rect> WorldObjectOnScreen() const;
    /// What the quit button must leave in sight, and what it had better.
    std::vector<TutorialCityAdvisorView::Sight> QuitButtonSights() const;
    void UpdateQuitButton();
    void OnTutorialStarted(const std::shared_ptr<Tutorial>& tutorial);
    void OnTutorialOver(TutorialType type);
    void OnPopupShown(Popup& popup);
    void OnPopupHidden(Popup& popup);

    SceneObject& _hud;
    // From the bottom up.
    TutorialMaskView& _mask;
    SceneObject& _clickHandler;
    TutorialTextBalloonView& _textBalloon;
    TutorialCityAdvisorView& _cityAdvisor;
    TutorialSwipingPointerView& _swipingPointer;
    TutorialPointerView& _pointer;
    SceneObject& _quitButton;

    TutorialDirector* _director = nullptr;
    Mevo::GridView* _gridView = nullptr;
    PopupManagerView* _popupManagerView = nullptr;
    Handle<TutorialView> _tutorialView;
    Handle<const SceneObject> _inSight;
};

} // namespace Mevo
