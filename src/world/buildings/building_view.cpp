/*
 * Keeps a building's sprite, overlay icons and popups in step with its construction, upgrade and
 * unlock states. `Init` binds the view to the model, shows the state it finds and subscribes to
 * events; the handlers then redraw the look and swap icons. Taps and icons lead to popup requests,
 * and paying for materials goes back into the construction site. `Init` has to run before the
 * handlers, since they read the building and the grid view it stores.
 */
#include "world/buildings/building_view.h"

#include "core/numbers/math_utils.h"
#include "engine/graphics/scene/sprite_renderer.h"
#include "engine/input/collider_2d.h"
#include "engine/routines/action_invoker.h"
#include "game/audio/audio_player.h"
#include "game/buildings/building.h"
#include "game/buildings/building_requests.h"
#include "game/buildings/materials_requests.h"
#include "game/buildings/shop_requests.h"
#include "localization/localization.h"
#include "popups/popup_manager.h"
#include "widgets/currency/currency_animation_source.h"
#include "world/buildings/commercial_building_view.h"
#include "world/buildings/construction_site_view.h"
#include "world/grid/grid_object_view.h"
#include "world/grid/grid_view.h"
#include "world/overlays/overlay_icon_manager.h"
#include "world/overlays/overlay_timer_with_speedup.h"

namespace Mevo {

using enum ConstructionState;

void BuildingView::Init(GridView& gridView, CameraOperator2DView& camera2d, Mevo::Building& building) {
    _gridView = &gridView;
    _cameraOperator = &camera2d;
    // Shares ownership, so the building must already be held by a `shared_ptr`.
    _building = building.shared_from_this();
    _parts.gridAreaView.Init(gridView, building);
    _parts.currencyAnimSource.Init(&building);
    // Comes after the grid area view is initialised, because the look also shows or hides that
    // view's children.
    UpdateBuildingStateLook();

    // A site passes through each state once, so it never raises the events of those that it has left behind.
    ConstructionSite& site = Construction();
    site.ConstructionFinishedEvent.Subscribe(this, &BuildingView::OnConstructionFinished);
    site.ConstructionCompletedEvent.Subscribe(this, &BuildingView::OnConstructionCompleted);
    site.DemolishStartedEvent.Subscribe(this, &BuildingView::OnDemolishStarted);
    site.DemolishCompletedEvent.Subscribe(this, &BuildingView::OnDemolishCompleted);
    // The events that led to the present state were raised before this view subscribed, so its
    // icons and behaviour are set up by hand. The materials balloon appears without its sound
    // here.
    switch (site.State()) {
    case Constructing: ShowConstructingSpeedupBalloon(); break;
    case Constructed: ShowRequireBuildingMaterialsBalloon(false); break;
    case Completed: InitBuildingBehaviour(); break;
    case Demolishing:
        InitBuildingBehaviour();
        OnDemolishStarted();
        break;
    case Demolished: break;
    }

    UpgradeLevel& level = building.UpgradeLevel();
    level.UpgradeStartedEvent.Subscribe(this, &BuildingView::OnUpgradeStarted);
    level.UpgradeCompletedEvent.Subscribe(this, &BuildingView::OnUpgradeCompleted);
    // An upgrade already running gets the same treatment as one that starts now.
    if (level.State() == UpgradeState::Upgrading) OnUpgradeStarted();

    // The look leaves the collider alone for a locked building, so it is settled here. During
    // construction it stays off, and the site view passes on the taps instead.
    _parts.collider.SetEnabled(building.Unlocked() && site.State() != Constructing);
    if (!building.Unlocked()) building.BuildingUnlockedEvent.Subscribe(this, &BuildingView::OnBuildingUnlocked);
    building.BuildingHasRoadEvent.Subscribe(this, &BuildingView::OnBuildingHasRoad);
    // Called once by hand, as are the two handlers below, to show the current value before any
    // change is announced.
    OnBuildingHasRoad();
    gridView.ShowUpgradeLevelBalloonsEvent.Subscribe(this, &BuildingView::OnShowUpgradeLevelBalloon);
    OnShowUpgradeLevelBalloon();
    gridView.HideBuildingSpritesEvent.Subscribe(this, &BuildingView::OnHideBuildingSprite);
    OnHideBuildingSprite();
}

ConstructionSite& BuildingView::Construction() const {
    return _building->Construction();
}

// Does nothing for a building without a shop component. It runs either from `Init` or on
// completion, not both, as a site completes only once.
void BuildingView::InitBuildingBehaviour() {
    if (auto* const shop = Object().Get<CommercialBuildingView>()) shop->Init(*_building);
}

// The look

void BuildingView::MarkForDemolishing(bool mark) {
    if (mark)
        _parts.sprite.SetColor(DemolishTintColor);
    else
        UpdateBuildingStateLook();
}

void BuildingView::UpdateBuildingStateLook() {
    const ConstructionState state = Construction().State();
    // Locked comes first: a locked building still under construction shows its own grey sprite and
    // no site. Sprite visibility and collider are left as they were.
    if (!_building->Unlocked() || state == Demolishing || state == Demolished) {
        _parts.sprite.SetGrey(true);
        _parts.sprite.SetColor(GreyScaleTintColor);
        _parts.gridAreaView.ShowChildObjects(false);
        return;
    }

    const bool stands = state != Constructing;
    if (stands) {
        // The member is cleared before the object is destroyed, so a later call finds no site to
        // destroy again.
        if (const auto site = std::exchange(_constructionSiteObject, nullptr)) site->Object().Destroy();
        _parts.sprite.SetGrey(false);
        // Created once; further calls during construction keep the same site. Its taps go to this
        // view's handler because the collider below is switched off.
        _parts.sprite.SetColor({1, 1, 1, 1});
    } else if (!_constructionSiteObject) {
        _constructionSiteObject =
            ConstructionSiteView::Create(Object(), _constructionSiteSprite, _parts.sprite.SortingLayer());
        _constructionSiteObject->Init(_parts.sprite.SortingOrder(), {this, &BuildingView::OnPointerClick});
    }
    _parts.sprite.SetEnabled(stands);
    _parts.collider.SetEnabled(stands);
    _parts.gridAreaView.ShowChildObjects(stands);
}

// Icons

void BuildingView::ShowTimer(float seconds, const std::shared_ptr<UpspeedableProcess>& process, int iconLayer) {
    // A step that takes no time, or has no process to follow, gets no timer.
    if (MathUtils::Approximately(seconds, 0) || !process) return;
    const Action speedUp{this, &BuildingView::OpenSpeedupPopup};
    if (auto* icon =
            _parts.icons.SetIcon<OverlayTimerWithSpeedup>(OverlayIconType::TimerWithSpeedup, speedUp, iconLayer))
        icon->Init(process);
}

void BuildingView::ShowConstructingSpeedupBalloon() {
    if (_building->Unlocked())
        ShowTimer(_building->Props().ConstructionTimeSeconds(), Construction().ConstructionProcess(), 0);
}

void BuildingView::ShowRequireBuildingMaterialsBalloon(bool playSound) {
    // Nothing to ask for when completion costs nothing, and a locked building waits until
    // `OnBuildingUnlocked` calls this again.
    if (Construction().CompletionIsFree() || !_building->Unlocked()) return;
    if (playSound) PlaySound(Clip::Balloon);
    _parts.icons.SetIcon(OverlayIconType::Locked, {this, &BuildingView::OpenCompleteBuildingPopup});
}

void BuildingView::ShowDemolishingSpeedupBalloon() {
    ShowTimer(_building->Props().DemolishTimeSeconds(), Construction().DemolishProcess(), 1);
}

void BuildingView::ShowUpgradingSpeedupBalloon() {
    const UpgradeLevel& level = _building->UpgradeLevel();
    const std::vector<float>& seconds = _building->Props().ConstructionUpgradeTimeSeconds();
    // A stored upgrade may lead past the last level of a balance that has changed since.
    ShowTimer(seconds[std::min(std::size_t(level.Level()) + 1, seconds.size() - 1)], level.UpgradeProcess(), 1);
}

// The model's events

void BuildingView::OnConstructionFinished() {
    // Removes the site and brings back the sprite and collider before the timer gives way to the
    // materials balloon.
    UpdateBuildingStateLook();
    _parts.icons.RemoveIconIfShown(OverlayIconType::TimerWithSpeedup);
    ShowRequireBuildingMaterialsBalloon(true);
}

void BuildingView::OnConstructionCompleted() {
    UpdateBuildingStateLook();
    _parts.icons.RemoveIconIfShown(OverlayIconType::Locked);
    if (!Construction().CompletionIsFree()) PlaySound(Clip::CrowdCheer);
    InitBuildingBehaviour();
}

void BuildingView::OnDemolishStarted() {
    UpdateBuildingStateLook();
    ShowDemolishingSpeedupBalloon();
    _parts.icons.SetIcon(OverlayIconType::Demolish, {this, &BuildingView::OpenSpeedupPopup});
}

void BuildingView::OnDemolishCompleted() {
    _parts.icons.RemoveIconIfShown(OverlayIconType::Demolish);
    _parts.icons.RemoveIconIfShown(OverlayIconType::TimerWithSpeedup);
    UpdateBuildingStateLook();
}

void BuildingView::OnUpgradeStarted() {
    UpdateBuildingStateLook();
    ShowUpgradingSpeedupBalloon();
    _parts.icons.SetIcon(OverlayIconType::Upgrading, {this, &BuildingView::OpenSpeedupPopup});
}

void BuildingView::OnUpgradeCompleted() {
    UpdateBuildingStateLook();
    _parts.icons.RemoveIconIfShown(OverlayIconType::TimerWithSpeedup);
    _parts.icons.RemoveIcon(OverlayIconType::Upgrading);
    // Replaces the level icon, which would otherwise still show the level before the upgrade.
    OnShowUpgradeLevelBalloon();
}

void BuildingView::OnBuildingUnlocked() {
    _parts.collider.SetEnabled(_building->Unlocked());
    _building->BuildingUnlockedEvent.UnsubscribeAll(this);
    // Has the last word on the collider: a building still under construction has it switched off
    // again, and its new site view takes the taps. The balloons that were held back while it was
    // locked follow.
    UpdateBuildingStateLook();
    if (Construction().State() == Constructing) ShowConstructingSpeedupBalloon();
    if (Construction().State() == Constructed) ShowRequireBuildingMaterialsBalloon(true);
}

void BuildingView::OnBuildingHasRoad() {
    if (_building->HasRoad())
        _parts.icons.RemoveIconIfShown(OverlayIconType::NoRoad);
    else if (!_parts.icons.IsShowingIcon(OverlayIconType::NoRoad))
        _parts.icons.SetIcon(OverlayIconType::NoRoad);
}

void BuildingView::OnShowUpgradeLevelBalloon() {
    // Removing first lets one handler serve for switching the balloons on, switching them off and
    // showing a new level. Buildings without upgrade levels end up with none.
    _parts.icons.RemoveIconIfShown(OverlayIconType::Level);
    if (!_gridView->ShowUpgradeLevelBalloons() || _building->Props().MaxLevel() <= 0) return;
    if (auto* const icon = _parts.icons.SetIcon<OverlayLevelIcon>(OverlayIconType::Level))
        icon->UpdateLevelSprite(_building->UpgradeLevel().Level());
}

void BuildingView::OnHideBuildingSprite() {
    _parts.icons.UpdateBuildingSpritesHidden(_gridView->HideBuildingSprites());
}

// Taps

void BuildingView::OnPointerClick(PointerEventData&) {
    // A tap may arrive before `Init`, when there is no building yet.
    if (!_building || !_building->Unlocked()) return;
    switch (Construction().State()) {
    case Constructing:
    case Demolishing: PlaySound(Clip::Click); return OpenSpeedupPopup();
    case Constructed: PlaySound(Clip::Click); return OpenCompleteBuildingPopup();
    case Demolished: return;
    case Completed:
        if (_building->UpgradeLevel().State() == UpgradeState::Upgrading) {
            PlaySound(Clip::Click);
            return OpenSpeedupPopup();
        }
        // The shop's own view gets the same tap next, and collects.
        const CommercialBuilding* const shop = _building->Commercial();
        // A shop with profit waiting opens nothing here; one with none, or a building that is no
        // shop, opens its info popup.
        if (!shop || shop->CurrentProfit().IsEmpty()) OpenBuildingPopup();
    }
}

// Serves the timer, the demolish and upgrade icons and plain taps alike, so it finds the running
// process itself: construction, then upgrade, then demolition. If none is left, the tap has no
// effect.
void BuildingView::OpenSpeedupPopup() {
    auto process = Construction().ConstructionProcess();
    if (!process) process = _building->UpgradeLevel().UpgradeProcess();
    if (!process) process = Construction().DemolishProcess();
    if (!process) return;
    Construction().PopupManager().RequestPopup<SpeedupPopupRequest>(process, _building->ElementType(),
                                                                    _parts.sprite.Sprite());
}

void BuildingView::OpenCompleteBuildingPopup() {
    if (Construction().State() != Constructed) return;
    // The request is remembered so that `CompleteConstruction` can close this very popup; it is
    // held weakly and does not keep the popup's request alive.
    _completeBuildingRequest = Construction().PopupManager().RequestPopup<CompleteBuildingPopupRequest>(
        Construction(), Action{this, &BuildingView::OnCompleteConstructionClicked},
        Localization::Key("finish_building_by_adding"));
}

void BuildingView::OpenBuildingPopup() {
    Construction().PopupManager().RequestPopup<BuildingInfoPopupRequest>(_building, _parts.sprite.Sprite());
}

void BuildingView::OnCompleteConstructionClicked() {
    ConstructionSite& site = Construction();
    // The popup can outlast the state it was opened for, so the state is checked again.
    if (site.State() != Constructed) return;
    // With enough materials the site is completed at once, with `false` for buying missing ones.
    // Otherwise a second popup is requested, and the delegate brings its outcome to the same
    // method.
    if (site.Balance().CanSpendCurrencies(site.BuildingMaterials(), false)) return CompleteConstruction(false);

    const Delegate<void(bool)> purchased{this, &BuildingView::CompleteConstruction};
    site.PopupManager().RequestPopup<NotEnoughMaterialsPopupRequest>(
        std::make_shared<MissingCurrencies>(site.BuildingMaterials(), purchased, site.Balance()));
}

void BuildingView::CompleteConstruction(bool purchaseMissingCurrencies) {
    Construction().CompleteBuilding(purchaseMissingCurrencies);
    // Not the current popup: paying may have opened or closed others.
    PopupManager& popups = Construction().PopupManager();
    if (const auto request = _completeBuildingRequest.lock(); popups.IsOpen(request)) popups.ClosePopup(request);
}

void BuildingView::OnPointerDown(PointerEventData&) {
    // Drops a wait still pending from an earlier press, so the delay counts from the latest one.
    CancelLongPress();
    ActionInvoker::Invoke(*this, {this, &BuildingView::OnLongPress}, LongPressDelay, false);
}

void BuildingView::CancelLongPress() {
    // Has to name the same target and method as the `Invoke` above, by which the pending call is
    // found.
    ActionInvoker::CancelInvoke(*this, {this, &BuildingView::OnLongPress});
}

void BuildingView::OnLongPress() {
    // Judged when the delay has run out, not at the press, as the building may have changed in
    // between. A popup already showing also keeps this one from opening.
    if (!_building || !_building->IsCompleted() || !_building->Props().Moveable()) return;
    PopupManager& popups = Construction().PopupManager();
    if (!popups.IsShowingPopup()) popups.RequestPopup<BuildConfirmPopupRequest>(_building);
}

} // namespace Mevo
