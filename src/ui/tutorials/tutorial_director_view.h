// The overlay above the heads-up display and the popups on which the current tutorial's view draws its guidance.
#pragma once

#include "engine/events/handle.h"
#include "popups/popup_type.h"
#include "ui/tutorials/guidance_views.h"
#include "values/grid.h"
#include "values/tutorial_type.h"
#include "world/camera/buildings_on_screen.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Mevo {

class Button;
class DialogFrame;
class GridView;
class Popup;
class PopupManagerView;
class Renderer;
class Text;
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
    void ToggleQuitButton(bool enabled);
    /// The hand on a button of a popup, found by its name; nothing while the popup has none.
    void PointInPopup(PopupType type, std::string_view button, float rotation);
    /// Scrolls a popup's content so that what the step speaks of shows, each piece found by its name.
    void BringIntoView(PopupType type, std::initializer_list<std::string_view> pieces);

    void OnLateFrame() override;
    void OnParentChanged() override { _quitCanvas.Forget(); }
    void OnScreenClicked();
    void OnQuitTutorialClicked();

    Event<> ScreenClickedEvent;

private:
    /// What the advisor keeps clear of in the heads-up display or a popup, on the screen: its buttons, its texts that
    /// are not empty, its dialog and the pieces named that show. Collected and measured again only once a rectangle in
    /// it moved, showed, hid, gained or lost a child or a control, or had its text emptied or filled, or something
    /// collected is gone.
    struct Collected {
        Handle<const SceneObject> root;
        std::uint64_t version = 0;
        /// Component::Endings when the handles were last known to hold.
        std::uint64_t endings = 0;
        std::vector<Handle<const Button>> buttons;
        std::vector<Handle<const Text>> texts;
        Handle<const DialogFrame> dialog;
        bool hasDialog = false;
        std::vector<Rect> buttonAreas;
        std::vector<Rect> textAreas;
        /// In the order asked for, of those there are and that show.
        std::vector<Rect> namedAreas;
        std::optional<Rect> dialogArea;
    };

    static const Collected& Collect(const SceneObject& root, std::initializer_list<const char*> names, Collected& kept);
    GuidanceTarget Locate(Target target) const;
    /// On the screen: the hole, what the hand points at, what she speaks of in the town and the dialog that is open.
    void AreasInSight(std::vector<TutorialCityAdvisorView::Sight>& sights) const;
    std::optional<Rect> WorldObjectOnScreen() const;
    std::optional<Rect> DrawnOnScreen(const SceneObject& shown) const;
    /// Where the quit button stands in a window of this shape, whatever the step: clear of the heads-up display and
    /// of the middle of the town, where what a step shows in it comes to lie. With what it covers there.
    std::pair<Vec2, float> QuitButtonPlace() const;
    const Canvas* QuitButtonCanvas() const;
    /// How much it covers of the display and of the middle of the town, and of its own what the window cuts off, with
    /// its middle there.
    std::function<float(Vec2 centre)> QuitButtonCost() const;
    /// Over a dialog it stands there only where it covers none of it, and is else left out.
    void PlaceQuitButton();
    void UpdateQuitButton();
    /// While a mask lets taps through its hole only: the buttons that would close the popup under it look shut.
    void ShutWaysOut(const SceneObject& target);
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
    std::vector<Handle<Button>> _shutButtons;
    /// A blocking mask's target that its popup had not yet made: its ways out are shut once it shows.
    GuidanceTarget _toShutBeside;
    bool _quitWanted = false;
    /// The quit button's, kept while it stays this object's child.
    mutable RootCanvas _quitCanvas;
    mutable Collected _hudInSight;
    mutable Collected _popupInSight;
    /// Of each object in the town asked about, the renderers drawn at or beneath it, in the order met: found again
    /// once any renderer anywhere came, went or moved (RenderQueue::RendererChanges), their bounds asked each time.
    mutable std::unordered_map<const SceneObject*, std::vector<const Renderer*>> _drawnBy;
    mutable std::uint64_t _drawnByChanges = 0;
    mutable BuildingsOnScreen _buildingsOnScreen;
    /// The window's size that the quit button's place was chosen for, that place and what it covers there, and the
    /// display's placement when that was last measured.
    Vec2 _quitPlacedFor{-1};
    Vec2 _quitPlace{};
    float _quitCovers = 0;
    std::uint64_t _quitMeasuredBeside = 0;
};

} // namespace Mevo
