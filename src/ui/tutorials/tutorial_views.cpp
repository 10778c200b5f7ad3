/*
 * Turns the current step of a tutorial into a hand, a mask, the advisor's words and camera moves,
 * all through the shared guide. A step change forgets the step's popup, clears the guide and calls
 * the subclass's DrawStep, which draws the new step and names the popup it belongs to, if any.
 * Popups that open or close lead to the same clearing and drawing, so DrawStep must be fit to run
 * repeatedly for one step. Taps and popup events go back to the tutorial, whose step change starts
 * the next round. The subclasses differ in which popups they let open without clearing, and some
 * follow the game frame by frame.
 */
#include "ui/tutorials/tutorial_views.h"

#include "engine/log/log.h"
#include "engine/routines/action_invoker.h"
#include "engine/ui/button.h"
#include "game/buildings/building.h"
#include "game/expansions/expander.h"
#include "game/grid/isometric_grid.h"
#include "game/island/island.h"
#include "game/roads/road.h"
#include "popups/popup_manager.h"
#include "properties/objects/placement_properties.h"
#include "properties/properties.h"
#include "tutorials/building_tutorials.h"
#include "tutorials/island_tutorials.h"
#include "tutorials/text_tutorials.h"
#include "ui/advisor/city_advisor_popup.h"
#include "ui/buildings/building_info_popup.h"
#include "ui/buildings/speedup_popup.h"
#include "ui/level_up/level_up_popup.h"
#include "ui/shop/buildings_shop_popup.h"
#include "ui/shop/shop_popup.h"
#include "ui/tools/build_confirm_popup.h"
#include "ui/tools/road_confirm_popup.h"
#include "world/grid/grid_view.h"
#include "world/overlays/overlay_icon_manager.h"
#include "world/overlays/overlay_timer_with_speedup.h"
#include "world/tools/builder_view.h"
#include "world/tools/building_preview_view.h"

#include <deque>
#include <map>

namespace Mevo {

using TextPositionType = TutorialDirectorView::TextPositionType;

// With a popup open the first step is not drawn here; OnPopupHidden draws it once the last popup
// has gone.
void TutorialView::Init() {
    _tutorial->StepChangedEvent.Subscribe(this, &TutorialView::OnTutorialStepChanged);
    if (!Popups().IsShowingPopup()) OnTutorialStepChanged();
}

// Unsubscribes first, so that no step change can draw again after the clearing. Clear is virtual,
// so a subclass also drops its own hooks here, before the component is destroyed.
void TutorialView::Deinit() {
    _tutorial->StepChangedEvent.UnsubscribeAll(this);
    Clear();
    DestroyComponent();
}

TutorialType TutorialView::Type() const {
    return _tutorial->Type();
}

PopupManager& TutorialView::Popups() const {
    return _tutorial->PopupManager();
}

// The tap handler goes along with the drawing: Tell subscribes anew for each text, and a handler
// left behind would run an earlier step's action on the next tap.
void TutorialView::Clear() {
    _guide.ScreenClickedEvent.UnsubscribeAll(this);
    _guide.Clear();
}

// The step's popup is reset before DrawStep, which sets it again only for steps that live in a
// popup. When DrawStep returns false the guide stays cleared and a warning is logged.
void TutorialView::OnTutorialStepChanged() {
    _currentStepPopup.reset();
    Clear();
    if (!DrawStep()) Log::Warning("Unknown Tutorial '{}' Step '{}'", ToString(Type()), _tutorial->StepAsInteger());
}

// False for a step that named no popup, whatever is open.
bool TutorialView::IsStepPopupOnTop() const {
    return _currentStepPopup && Popups().IsCurrentPopup(*_currentStepPopup);
}

// Guidance for the screen below would lie over a foreign popup, so it is cleared; what was drawn
// for the step's own popup stays.
void TutorialView::OnPopupShown(Popup& /*popup*/) {
    if (!IsStepPopupOnTop()) Clear();
}

// Draws the step again when the screen is free or the step's own popup is back on top. If another
// popup still lies above, the guide stays as it is.
void TutorialView::OnPopupHidden(Popup& /*popup*/) {
    if (!Popups().IsShowingPopup() || IsStepPopupOnTop()) OnTutorialStepChanged();
}

void TutorialView::Advise(std::string key) {
    Advise(Localization::Key(std::move(key)));
}

// Leaves taps unhandled, so that the player can do what the words ask; Tell is the variant that
// waits for a tap.
void TutorialView::Advise(ILocalizedString text) {
    _guide.ShowCityAdvisor(TextPositionType::AdvisorDefault, std::move(text), false, false);
}

// Subscribed under this view, so that Clear can take the action away together with the words.
void TutorialView::Tell(ILocalizedString text, Action tapped) {
    _guide.ScreenClickedEvent.Subscribe(this, [tapped] { tapped(); });
    _guide.ShowCityAdvisor(TextPositionType::AdvisorDefault, std::move(text), false, true);
}

// With `false` the darkness stops taps, which leaves the player the masked target to tap.
void TutorialView::PointAndMask(Target target) {
    _guide.ShowPointer(target);
    _guide.ShowMask(target, false);
}

// The guide forgets what to keep in sight when it is cleared, so this belongs in DrawStep, after
// the clearing. With a null `shown` the camera still moves, but the advisor is given nothing to
// keep clear of.
void TutorialView::ScrollTo(GridArea area, const SceneObject* shown) const {
    _tutorial->Island().CameraOperator().ScrollTo(area.Center() + CityAdvisorBuildingScrollToOffset);
    if (shown) _guide.KeepInSight(*shown);
}

void TutorialView::ScrollTo(const Building& building) const {
    ScrollTo(building.Area(), _guide.GridView().GetGridObjectView(building));
}

namespace {

// Gives a view its tutorial as the concrete type T, beside the base's `_tutorial`; both refer to
// the same object.
template <class T>
class ViewOf : public TutorialView {
public:
    // The cast is to a reference, so a tutorial that is no T throws std::bad_cast here instead of
    // failing later.
    ViewOf(TutorialDirectorView& guide, const std::shared_ptr<Tutorial>& tutorial)
        : TutorialView(guide, tutorial), _model(dynamic_cast<T&>(*tutorial)) {}

protected:
    using Step = typename T::TutorialStep;

    // Hides the base's two-argument Tell, which therefore has to be called by its qualified name.
    // A tap calls TextShown on the tutorial.
    void Tell(ILocalizedString text) { TutorialView::Tell(std::move(text), {&_model, &T::TextShown}); }

    T& _model;
};

template <class View>
bool Is(Popup& popup) {
    return dynamic_cast<View*>(&popup) != nullptr;
}

class WelcomeTutorialView final : public ViewOf<WelcomeTutorial> {
public:
    using ViewOf::ViewOf;

private:
    bool DrawStep() override {
        if (_model.Step() != Step::TextWelcome) return false;
        // Taps are caught from now on, before the words appear. Until ShowWelcomeText subscribes,
        // this view does nothing with them, so an early tap cannot skip the text.
        _guide.ToggleClickHandle(true);
        ActionInvoker::Invoke(*this, {this, &WelcomeTutorialView::ShowWelcomeText}, 1, false);
        return true;
    }

    // A welcome still waiting to be shown must be stopped, or it would appear and subscribe to
    // taps after the step was cleared.
    void Clear() override {
        StopAllRoutines();
        TutorialView::Clear();
    }

    void ShowWelcomeText() { Tell(Localization::Key("tutorial.welcome_to_island")); }
};

/// Serves the house, the decoration and the shop. The last is led on a looser rein: without a mask until its card.
class BuildingTutorialView final : public ViewOf<BuildingTutorial> {
public:
    using ViewOf::ViewOf;

    // Undoes the lock set in OnPopupShown; without this the shop's list would stay fixed after the
    // tutorial.
    void Deinit() override {
        if (_lockedShop) _lockedShop->EnableScrolling();
        TutorialView::Deinit();
    }

    // The shop popups and the placing bar do not reach the base's handler, so opening them does
    // not clear the guidance as a foreign popup would.
    void OnPopupShown(Popup& popup) override {
        if (auto* shop = dynamic_cast<BuildingsShopPopup*>(&popup)) {
            // In a shop of another category the hand would point at the wrong thing, so it is
            // hidden; the list is neither moved nor locked.
            if (shop->Category() != _model.Category()) return _guide.HidePointer();
            // The residential lesson takes the first item; the others bring their lesson's own
            // building into view before the list is locked.
            if (IsFor(ShopCategory::Residential))
                shop->ScrollTo(0);
            else
                shop->ScrollTo(*_model.Lesson().building);
            shop->DisableScrolling();
            _lockedShop = shop;
        } else if (auto* bar = dynamic_cast<BuildConfirmPopup*>(&popup)) {
            _buildConfirmPopup = bar;
            // The bar may be shown more than once. Dropping the earlier subscription first keeps
            // it at one, so that one confirmation calls BuildConfirmed once.
            bar->BuildConfirmedEvent.UnsubscribeAll(&_model);
            bar->BuildConfirmedEvent.Subscribe(&_model, &BuildingTutorial::BuildConfirmed);
            OnTutorialStepChanged();
        } else if (!Is<ShopPopup>(popup)) {
            TutorialView::OnPopupShown(popup);
        }
    }

private:
    bool IsFor(ShopCategory category) const { return _model.Category() == category; }

    bool DrawStep() override {
        switch (_model.Step()) {
        case Step::Unknown: return false;
        case Step::PointerShopMenu:
            // Counts as drawn although nothing shows; OnPopupHidden comes back here when the last
            // popup closes.
            if (Popups().IsShowingPopup()) break;
            Advise(IsFor(ShopCategory::Residential)  ? "tutorial.first_residential_building"
                   : IsFor(ShopCategory::Decoration) ? "tutorial_build_decoration"
                                                     : "tutorial_time_to_earn_money");
            PointAt(Target::ShopMenu);
            break;
        case Step::TextBuildCommercialBuilding:
            _currentStepPopup = PopupType::ShopPopup;
            Tell(Localization::Format(Localization::Key("tutorial_commercial_tab"),
                                      {Localization::Key(_model.Lesson().building->StringReference())}));
            break;
        case Step::PointerShopCategoryButton:
            _currentStepPopup = PopupType::ShopPopup;
            PointAt(IsFor(ShopCategory::Residential)  ? Target::ShopMenuResidentialCategory
                    : IsFor(ShopCategory::Decoration) ? Target::ShopMenuDecorationCategory
                                                      : Target::ShopMenuCommercialCategory);
            break;
        case Step::TextPopulation:
            _currentStepPopup = PopupType::BuildingsShopPopup;
            Tell(Localization::Key("tutorial_decorations_tab"));
            break;
        case Step::PointerFirstShopItem:
            _currentStepPopup = PopupType::BuildingsShopPopup;
            PointAndMask(Target::BuildingShopPopupFirstShopItem);
            break;
        case Step::PointerConfirmPlace: DrawPlacement(); break;
        case Step::PreviewBuilding:
            _currentStepPopup = PopupType::PreviewBuildingInfoPopup;
            _guide.PointInPopup(PopupType::PreviewBuildingInfoPopup, "Build", 0);
            break;
        // Nothing to draw while waiting, yet these steps are known: breaking to `return true`
        // keeps the warning out of the log.
        case Step::WaitForBuildConfirmPopup:
        case Step::BuildingPlaced: break;
        }
        return true;
    }

    void PointAt(Target target) {
        if (IsFor(ShopCategory::Commercial))
            _guide.ShowPointer(target);
        else
            PointAndMask(target);
    }

    // The step comes before the bar opens; it is drawn again when that has a preview to move.
    void DrawPlacement() {
        // Set before the early returns, so that the bar counts as the step's popup even while
        // there is no preview to guide.
        _currentStepPopup = PopupType::BuildConfirmPopup;
        if (!_buildConfirmPopup || !_buildConfirmPopup->IsOpen()) return;
        BuildingPreviewView* const preview = _buildConfirmPopup->BuilderView().PreviewBuilding();
        if (!preview) return;
        // The preview is moved and flipped before CanPlacePreviewBuilding is asked below, so the
        // answer holds for the suggested spot. Without a suggested location it stays where it is.
        if (const auto location = _model.GetBuildLocation()) {
            preview->MoveTo(*location);
            preview->SetIsFlipped(_model.Lesson().props->IsBuildingFlipped());
        }
        // The commercial lesson gets no words here; `_refusedSpot` then stays empty, which also
        // keeps OnLateFrame idle.
        if (!IsFor(ShopCategory::Commercial)) {
            _refusedSpot = !_buildConfirmPopup->BuilderView().CanPlacePreviewBuilding();
            Advise(PlacementWords());
        }
        _guide.ShowPointer(Target::BuildConfirmPopupOKButton);
        // Where her words and the bar leave it to be seen.
        _guide.KeepInSight(preview->Object());
        BuilderView& builder = _buildConfirmPopup->BuilderView();
        // The builder gets a callback instead of a fixed list, so it can ask again as the guidance
        // changes. It is registered under the guide's address, by which Clear removes it.
        // FramePreview comes last, when the words, the hand and the callback are in place.
        builder.KeepClearOf(&_guide, [&guide = _guide] { return guide.PlacementCovers(); });
        builder.FramePreview();
    }

    /// She would not call a spot lovely that the building cannot take. She names the button as it reads.
    ILocalizedString PlacementWords() const {
        // Dereferences `_refusedSpot`, so it must hold a value: DrawPlacement sets it just before,
        // and OnLateFrame returns early when it is empty.
        return Localization::Format(
            Localization::Key(*_refusedSpot ? "tutorial.placement_refused" : "tutorial.first_residential_placement"),
            {Localization::Key("tool.place")});
    }

    // Follows the preview as the player drags it and rewords only on a change. If the spot was
    // refused and is now free, the exchange stores false and returns true, so the words change; on
    // the next frame false meets false and nothing happens.
    void OnLateFrame() override {
        if (!_refusedSpot || !_buildConfirmPopup || !_buildConfirmPopup->IsOpen()) return;
        const bool refused = !_buildConfirmPopup->BuilderView().CanPlacePreviewBuilding();
        if (std::exchange(*_refusedSpot, refused) != refused) _guide.RewordCityAdvisor(PlacementWords());
    }

    // Runs before each drawing too. Emptying `_refusedSpot` stops OnLateFrame from rewording an
    // advisor who is no longer shown, and the builder stops asking for the covers of guidance that
    // is gone.
    void Clear() override {
        _refusedSpot.reset();
        if (_buildConfirmPopup) _buildConfirmPopup->BuilderView().StopKeepingClearOf(&_guide);
        TutorialView::Clear();
    }

    BuildingsShopPopup* _lockedShop = nullptr;
    // Null until the bar is first shown and kept after it closes, hence the IsOpen checks beside
    // the null checks.
    BuildConfirmPopup* _buildConfirmPopup = nullptr;
    /// Whether the spot that her words speak of is refused, while she speaks of one.
    std::optional<bool> _refusedSpot;
};

class SpeedupTutorialView final : public ViewOf<SpeedupTutorial> {
public:
    using ViewOf::ViewOf;

    // The speedup popup is hooked to the tutorial without the base's handler, so the guidance is
    // left alone here. Unsubscribing first avoids a double call when the popup opens again.
    void OnPopupShown(Popup& popup) override {
        auto* const speedup = dynamic_cast<SpeedupPopup*>(&popup);
        if (!speedup) return TutorialView::OnPopupShown(popup);
        speedup->UpspeedableWillSpeedupEvent.UnsubscribeAll(&_model);
        speedup->UpspeedableWillSpeedupEvent.Subscribe(&_model, &SpeedupTutorial::UpspeedableWillSpeedup);
    }

private:
    bool DrawStep() override {
        switch (_model.Step()) {
        case Step::TextSpeedup:
            ScrollTo(_model.Building());
            Tell(Localization::Key("tutorial.speedup"));
            return true;
        case Step::PointerSpeedupIcon: {
            const auto& icons = *_guide.GridView().GetGridObjectView(_model.Building())->Get<OverlayIconManager>();
            // The cast gives null when the building has no such icon or one of another kind. The
            // step then counts as drawn, but without a hand.
            if (const auto* timer =
                    dynamic_cast<OverlayTimerWithSpeedup*>(icons.GetIcon(OverlayIconType::TimerWithSpeedup)))
                _guide.WorldPointerTo(timer->GetProgressbarCenter(), 0);
            return true;
        }
        case Step::PointerSpeedupButton:
            _currentStepPopup = PopupType::SpeedupPopup;
            _guide.ShowPointer(Target::SpeedupPopupButton);
            return true;
        default: return false;
        }
    }
};

class RoadsTutorialView final : public ViewOf<RoadsTutorial> {
public:
    using ViewOf::ViewOf;

    /// The house and the ground around it, where the road is to go, between the words and the bar.
    void FrameTheHouse() {
        // Runs a frame after it was asked for, and the step may have changed by then.
        if (_model.Step() != Step::RoadPlacement) return;
        const GridArea house = _model.Building().Area();
        // Adds two tiles on each side: a house at (10, 10) of size 2 by 3 gives an area from (8,
        // 8) of size 6 by 7.
        _guide.FrameInSight({GridIndex(house.Index.U - 2, house.Index.V - 2), {house.Size.U + 4, house.Size.V + 4}});
    }

    // Closing the bar, by whatever means, is reported as the road being confirmed. The base comes
    // first, so that a step the tutorial moves on to in answer is drawn last.
    void OnPopupHidden(Popup& popup) override {
        TutorialView::OnPopupHidden(popup);
        if (Is<RoadConfirmPopup>(popup)) _model.RoadConfirmClicked();
    }

    /// The hand on the ground to lay next while the house has no road, then on the bar's button that is done.
    void OnLateFrame() override {
        if (_model.Step() != Step::RoadPlacement || !IsStepPopupOnTop()) return;
        const Island& island = _model.Island();
        const std::pair state{island.RoadCount(), _model.Building().HasRoad()};
        // The search for ground is costly, so it runs only when the road count or the connection
        // changed: from (3, false) to (4, false) the hand is placed anew. An empty `_pointedRoads`
        // equals no state, so the first frame after a drawing always places it.
        if (std::exchange(_pointedRoads, state) == state) return;
        // The hand also goes to the bar's button when the house has no road but GroundToLay finds
        // no way.
        if (const auto ground = state.second ? std::nullopt : GroundToLay())
            _guide.WorldPointerTo(GridArea(*ground, GridSize::One()).Center(), 0);
        else
            _guide.PointInPopup(PopupType::RoadConfirmPopup, "Close", 0);
    }

private:
    bool DrawStep() override {
        switch (_model.Step()) {
        case Step::RoadHUDButton:
            ScrollTo(_model.Building());
            Advise("tutorial_connect_house_to_road");
            PointAndMask(Target::RoadMenu);
            return true;
        case Step::RoadPlacement: {
            _currentStepPopup = PopupType::RoadConfirmPopup;
            _guide.ShowTextBalloon(
                TextPositionType::TopCenterScreen,
                Localization::Format(Localization::Key("help_build_roads"), {Localization::Key("tool.done")}));
            // The player has to lay road on the ground, which no tap would reach while the click
            // handler is on.
            _guide.ToggleClickHandle(false);
            // Clearing the guide took the hand away; forgetting the state makes OnLateFrame place
            // it again even if no road has changed.
            _pointedRoads.reset();
            // Once the bar and the words have their places.
            ActionInvoker::InvokeNextFrame(*this, {this, &RoadsTutorialView::FrameTheHouse});
            return true;
        }
        default: return false;
        }
    }

    /// Beside the house, on the shortest way over open land to a road.
    std::optional<GridIndex> GroundToLay() const {
        const Island& island = _model.Island();
        const GridArea house = _model.Building().Area();
        const auto open = [&](GridIndex index) {
            return island.Expander().IsOpenIndex(index) &&
                   island.Grid().IsOpenArea(index, GridSize::One(), ElementType::Land);
        };
        const auto sides = [](GridIndex index) {
            return std::array{GridIndex(index.U + 1, index.V), GridIndex(index.U - 1, index.V),
                              GridIndex(index.U, index.V + 1), GridIndex(index.U, index.V - 1)};
        };
        // Serves both as the set of tiles reached and as the way back. A starting tile is entered
        // as its own predecessor, which marks where the way back ends.
        std::map<std::pair<int, int>, GridIndex> cameFrom;
        std::deque<GridIndex> queue;
        const auto reach = [&](GridIndex index, GridIndex from) {
            // try_emplace fails for a tile already reached, so its first and shortest way is kept
            // and it is queued once.
            if (open(index) && cameFrom.try_emplace({index.U, index.V}, from).second) queue.push_back(index);
        };
        // The two loops take the tiles along the four sides without the corners, which share no
        // side with the house. For a house at (10, 10) of size 2 by 2 this loop gives U 10 and 11
        // at V 9 and 12, the next one V 10 and 11 at U 9 and 12: eight tiles.
        for (int u = house.Index.U; u < house.Index.U + house.Size.U; ++u)
            for (const int v : {house.Index.V - 1, house.Index.V + house.Size.V}) reach({u, v}, {u, v});
        for (int v = house.Index.V; v < house.Index.V + house.Size.V; ++v)
            for (const int u : {house.Index.U - 1, house.Index.U + house.Size.U}) reach({u, v}, {u, v});
        // Far enough for any gap that the tutorial's words call the grass between the house and the street.
        constexpr std::size_t Farthest = 4096;
        // The limit counts tiles reached, not steps from the house, and bounds the search on a
        // large open island.
        while (!queue.empty() && cameFrom.size() < Farthest) {
            GridIndex at = queue.front();
            queue.pop_front();
            if (std::ranges::none_of(sides(at), [&](GridIndex side) { return island.Grid().Find<Road>(side); })) {
                for (const GridIndex side : sides(at)) reach(side, at);
                continue;
            }
            // For a way A, B, C with A at the house and C at the road, `at` goes from C to B to A;
            // A's predecessor is A itself, so the loop ends and A is returned.
            for (GridIndex from = cameFrom.at({at.U, at.V}); from != at; from = cameFrom.at({at.U, at.V})) at = from;
            return at;
        }
        // The open land around the house is closed off from any road, or the limit was reached
        // first.
        return std::nullopt;
    }

    // The road count and whether the house had a road when the hand was last placed; empty means
    // that it must be placed again.
    std::optional<std::pair<int, bool>> _pointedRoads;
};

class FirstLevelUpTutorialView final : public ViewOf<FirstLevelUpTutorial> {
public:
    using ViewOf::ViewOf;

    // The base draws nothing while a popup is open, but this step belongs to one that may be open
    // already and would then raise no further shown event.
    void Init() override {
        TutorialView::Init();
        if (Popups().IsCurrentPopup(PopupType::LevelUpPopup)) OnTutorialStepChanged();
    }

    void OnPopupShown(Popup& popup) override {
        if (Is<LevelUpPopup>(popup)) return OnTutorialStepChanged();
        TutorialView::OnPopupShown(popup);
    }

private:
    bool DrawStep() override {
        if (_model.Step() != Step::TextLevelUp) return false;
        _currentStepPopup = PopupType::LevelUpPopup;
        // Too early to speak, but no unknown step: OnPopupShown draws it again when the popup
        // comes.
        if (!Popups().IsCurrentPopup(PopupType::LevelUpPopup)) return true;
        Tell(Localization::Key("tutorial.first_level_up"));
        // The new buildings that she speaks of, once the popup has its room.
        ActionInvoker::InvokeNextFrame(
            *this, {this, [this] { _guide.BringIntoView(PopupType::LevelUpPopup, {"Buildings"}); }});
        return true;
    }
};

class UpgradeTutorialView final : public ViewOf<UpgradeTutorial> {
public:
    using ViewOf::ViewOf;

    // The demolish button is switched off at PointerBuilding and no later step switches it on
    // again, so it is restored here, at whatever step the tutorial ends.
    void Deinit() override {
        _guide.DemolishButton().SetInteractable(true);
        TutorialView::Deinit();
    }

    // The building's popup is where the next guidance goes, so its opening does not clear the
    // guide as another popup's would.
    void OnPopupShown(Popup& popup) override {
        if (!Is<BuildingInfoPopup>(popup)) TutorialView::OnPopupShown(popup);
    }

private:
    bool DrawStep() override {
        switch (_model.Step()) {
        case Step::TextUpgrade:
            ScrollTo(_model.Building());
            Tell(Localization::Key("tutorial.upgrade_building"));
            return true;
        case Step::PointerBuilding:
            _guide.DemolishButton().SetInteractable(false);
            _guide.WorldPointerTo(_model.Building().Area().Center(), 0);
            return true;
        case Step::PointerUpgradeButton:
            _currentStepPopup = PopupType::BuildingInfoPopup;
            // If the building cannot be upgraded now, `clickable` is true and taps pass through
            // the darkness, so the player is not held at a button that cannot help. If it can, the
            // darkness stops them.
            _guide.ShowMask(Target::UpgradePopupButton, !_model.Building().UpgradeLevel().CanUpgrade());
            _guide.ShowPointer(Target::UpgradePopupButton);
            // What the upgrade costs and brings, once the popup has its room.
            ActionInvoker::InvokeNextFrame(
                *this, {this, [this] {
                            _guide.BringIntoView(PopupType::BuildingInfoPopup,
                                                 {"UpgradeCost", "HappinessGain", "ResidentsGain", "BusinessGain"});
                        }});
            return true;
        default: return false;
        }
    }
};

class WrapUpTutorialView final : public ViewOf<WrapUpTutorial> {
public:
    using ViewOf::ViewOf;

    // No step here names a popup, so the base clears the guide for whichever one opens. It must
    // run before CityAdvisorShown, or it would wipe a step drawn in answer to that call.
    void OnPopupShown(Popup& popup) override {
        TutorialView::OnPopupShown(popup);
        if (Is<CityAdvisorPopup>(popup)) _model.CityAdvisorShown();
    }

private:
    bool DrawStep() override {
        switch (_model.Step()) {
        case Step::TextWrapUp: Tell(Localization::Key("tutorial.wrapup")); return true;
        case Step::PointCityAdvisor:
            Advise("tutorial_city_advisor");
            _guide.ShowPointer(Target::CityAdvisorButton);
            return true;
        case Step::HideQuitButton:
            _guide.ToggleQuitButton(false);
            // Nothing to wait for, so the tutorial is told from within the drawing. If it changes
            // its step at once, OnTutorialStepChanged is entered again before this call returns.
            _model.QuitButtonHidden();
            return true;
        default: return false;
        }
    }
};

} // namespace

// Each case must pair the type with the view whose T the tutorial really is, because the view's
// constructor casts to it. Types without a case are taken for building lessons, so a new kind of
// tutorial needs a case of its own or the cast throws. The view lives on the guide's object until
// its Deinit destroys it.
TutorialView& AddTutorialView(TutorialDirectorView& guide, const std::shared_ptr<Tutorial>& tutorial) {
    SceneObject& object = guide.Object();
    switch (tutorial->Type()) {
    case TutorialType::WelcomeTutorial: return object.Add<WelcomeTutorialView>(guide, tutorial);
    case TutorialType::SpeedupTutorial: return object.Add<SpeedupTutorialView>(guide, tutorial);
    case TutorialType::RoadsTutorial: return object.Add<RoadsTutorialView>(guide, tutorial);
    case TutorialType::FirstLevelUpTutorial: return object.Add<FirstLevelUpTutorialView>(guide, tutorial);
    case TutorialType::UpgradeTutorial: return object.Add<UpgradeTutorialView>(guide, tutorial);
    case TutorialType::WrapUpTutorial: return object.Add<WrapUpTutorialView>(guide, tutorial);
    default: return object.Add<BuildingTutorialView>(guide, tutorial);
    }
}

} // namespace Mevo
