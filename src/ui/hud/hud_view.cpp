/*
 * Wires the display's widgets to a running session and turns clicks into popup requests or
 * switches on the island. Init comes first: it stores the session that the handlers go through and
 * gives the views the balance, population and managers they follow. After that the late frame
 * refits the layout when the canvas changes size, and the gauge hints run on a small state of
 * their own, the open gauge in _hintedGauge and a delayed call that hides it.
 */
#include "ui/hud/hud_view.h"

#include "engine/graphics/pictures/sprite.h"
#include "engine/routines/action_invoker.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/advisor/advisor_requests.h"
#include "game/buildings/building.h"
#include "game/buildings/residential_building.h"
#include "game/buildings/shop_requests.h"
#include "game/clock/timewarp_popup_request.h"
#include "game/island/island.h"
#include "game/rewards/reward_requests.h"
#include "game/roads/road_confirm_popup_request.h"
#include "localization/components/localized_text.h"
#include "localization/localization.h"
#include "session/dravona.h"
#include "session/game.h"
#include "session/settings_requests.h"
#include "ui/hud/gauge_views.h"
#include "ui/hud/hud_currency_view.h"
#include "ui/hud/offer_buttons.h"
#include "ui/hud/shop_badge_view.h"
#include "ui/hud/xp_level_view.h"
#include "ui/rewards/rewards_view.h"
#include "ui/social/social_popups.h"
#include "world/overlays/overlay_manager.h"

namespace Mevo {

namespace {

/// Long enough to read the longest hint twice.
constexpr float HintSeconds = 8;

} // namespace

void HUDView::Init(Dravona& dravona) {
    _dravona = &dravona;
    Game& game = dravona.Game();
    _xpLevelView->Init(game.Balance(), game.Props(), game.PopupManager());
    for (GaugeView* gauge : _gaugeViews) gauge->Init(game.Island().Population());
    _videoButtonView->Init(game.HUDVideoAds());
    for (StarterDealView* deal : _starterDealViews) deal->Init(dravona);
    _cashView->Init(game.Balance(), game.PopupManager());
    _goldView->Init(game.Balance(), game.PopupManager());
    _shopBadgeView->Init(game);
    _rewardsView->Init(game.PopupManager(), game.RewardManager());
    ShowToggles();
    // The area is measured whenever the lambda is called, not now, so the answer follows later
    // refits and hidden gauges.
    if (OverlayManager::HasInstance())
        OverlayManager::Instance()->KeepClearOf(RectTransform::Of(Object()), [this] { return Covered(); });
}

std::vector<Rect> HUDView::Covered() const {
    std::vector<Rect> covered;
    const auto add = [&](const SceneObject& piece) {
        const Rect area = RectTransform::Of(const_cast<SceneObject&>(piece)).WorldRect();
        // Puts the corners in order, as a rectangle may come with its sides swapped: (300, 40) and
        // (180, 90) become (180, 40) and (300, 90).
        covered.push_back({glm::min(area.min, area.max), glm::max(area.min, area.max)});
    };
    for (const Button* button : Object().GetAllInChildren<Button>()) add(button->Object());
    for (const GaugeView* gauge : _gaugeViews)
        if (gauge->IsActiveAndEnabled()) add(gauge->Object());
    if (_xpLevelView->IsActiveAndEnabled()) add(_xpLevelView->Object());
    return covered;
}

CurrencyAnimator::Counters HUDView::Counters() const {
    // The flights and the counters use different names: coins land on the cash counter and gems on
    // the gold one.
    return {{CurrencyAnimType::Coins, _cashView},
            {CurrencyAnimType::Gems, _goldView},
            {CurrencyAnimType::XP, _xpLevelView}};
}

// Defined in this source file, so a use of it from another one would not link.
template <class Request, class... Args>
void HUDView::Open(Args&&... args) {
    _dravona->Game().PopupManager().RequestPopup<Request>(std::forward<Args>(args)...);
}

void HUDView::OnShopButtonClicked() {
    if (_dravona) Open<ShopPopupRequest>();
}

void HUDView::OnRoadButtonClicked() {
    if (_dravona) Open<RoadConfirmPopupRequest>(_dravona->Game().RoadBuilder());
}

void HUDView::OnDemolishButtonClicked() {
    Open<DemolishConfirmPopupRequest>();
}

void HUDView::OnLateFrame() {
    // The new size is stored as it is passed on, so FitTo, which moves and resizes much of the
    // display, runs once per change and not every frame.
    if (const Vec2 room = Object().Get<RectTransform>()->Size(); room != _fittedTo) FitTo(_fittedTo = room);
}

void HUDView::ToggleGaugeHint(std::size_t gauge) {
    // The exchange stores the tapped gauge and returns the one before. Tapping 1 while 1 is open
    // compares equal and hides the hint; tapping 1 while 0 is open goes on and replaces the text.
    // The numbers are positions in _gaugeViews, 0 happiness, 1 population and 2 employees, so a
    // new order there needs a change here.
    if (std::exchange(_hintedGauge, gauge) == gauge) return HideGaugeHint();
    ILocalizedString said =
        gauge == 0 ? Localization::Format(Localization::Key("hud.happiness_hint"), {Localization::Percentage(100)})
                   : Localization::Key("hud.employees_hint");
    if (gauge == 1) {
        // Homes that wait for a road count among the places but take nobody in.
        std::int64_t waiting = 0;
        for (const auto& building : _dravona->Game().Island().Buildings())
            if (building->Residential() && building->IsCompleted() && !building->HasRoad())
                waiting += building->Residential()->PopulationCapacity();
        said = waiting == 0 ? Localization::Key("hud.population_hint")
                            : Localization::Format(Localization::PluralKey("hud.population_hint_roadless", waiting),
                                                   {Localization::Integer(waiting)});
    }
    _gaugeHintText->SetLocalizedString(std::move(said));
    _gaugeHint->SetActive(true);
    // Drops the timer of an earlier hint. If one opened at 0 seconds and another at 5, the first
    // timer would otherwise hide the second at 8 rather than 13.
    ActionInvoker::CancelInvoke(*this, {this, &HUDView::HideGaugeHint});
    ActionInvoker::Invoke(*this, {this, &HUDView::HideGaugeHint}, HintSeconds, true);
}

void HUDView::HideGaugeHint() {
    ActionInvoker::CancelInvoke(*this, {this, &HUDView::HideGaugeHint});
    // Without this, the next tap on the same gauge after a timeout would count as closing it and
    // show nothing.
    _hintedGauge.reset();
    _gaugeHint->SetActive(false);
}

void HUDView::OnSettingsButtonClicked() {
    Open<SettingsPopupRequest>(*_dravona, _dravona->Forever().Settings());
}

void HUDView::OnRewardsButtonClicked() {
    Open<RewardListPopupRequest>();
}

void HUDView::OnTimewarpButtonClicked() {
    Open<TimewarpPopupRequest>();
}

void HUDView::OnSocialButtonClicked() {
    Open<SocialPopupRequest>();
}

void HUDView::OnAdvisorButtonClicked() {
    Open<BigCityAdvisorPopupRequest>(/*inBetween=*/false);
}

void HUDView::OnShowLevelBalloonsClicked() {
    Island& island = _dravona->Game().Island();
    // The island holds the setting and the display keeps no copy, so the lamps are read back from
    // it after each change.
    island.SetShowUpgradeLevelBalloons(!island.ShowUpgradeLevelBalloons());
    ShowToggles();
}

void HUDView::OnHideBuildingSpritesClicked() {
    Island& island = _dravona->Game().Island();
    island.SetHideBuildingSprites(!island.HideBuildingSprites());
    ShowToggles();
}

void HUDView::ShowToggles() {
    // Init calls this too, because the layout creates both lamps dark whatever the island says.
    const auto lamp = [](bool isOn) { return Sprites::Find(isOn ? "lamp_on" : "lamp_off"); };
    const Island& island = _dravona->Game().Island();
    _upgradeLevelsButtonActiveIcon->SetSprite(lamp(island.ShowUpgradeLevelBalloons()));
    _hideBuildingsButtonActiveIcon->SetSprite(lamp(island.HideBuildingSprites()));
}

} // namespace Mevo
