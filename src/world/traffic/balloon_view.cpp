/*
 * Keeps a tappable icon over a road agent for as long as it carries a balloon. Init ties the view
 * to one balloon at a time, letting go of the one before, and starts the countdown to its expiry.
 * A tap and the countdown only ask the balloon to collect or expire; the view clears itself when
 * the balloon's events come back, and all three of them end in Deinit.
 */
#include "world/traffic/balloon_view.h"

#include "game/traffic/balloon.h"
#include "localization/localization.h"
#include "world/grid/grid_view.h"
#include "world/overlays/overlay_icon_manager.h"
#include "world/overlays/overlay_manager.h"
#include "world/overlays/overlay_pling.h"
#include "world/overlays/overlay_reward_icons.h"

namespace Mevo {

BalloonView::BalloonView()
    : _iconManager(Object().Add<OverlayIconManager>()), _plingManager(Object().Add<OverlayPlingManager>()) {
    SetEnabled(false); // takes frames only while it has an icon to move
}

void BalloonView::Init(GridView& gridView, Balloon& balloon) {
    // The previous pointer is null on the first Init only, so a view that is given balloon after
    // balloon subscribes to the grid once. The direct call fetches the state that was set before
    // the subscription.
    if (!std::exchange(_gridView, &gridView)) {
        gridView.HideBuildingSpritesEvent.Subscribe(this, &BalloonView::OnHideBuildingSprite);
        OnHideBuildingSprite();
    }
    if (_balloon && _overlayIcon) _overlayIcon->Deinit();
    Deinit();

    _balloon = balloon.shared_from_this();
    balloon.BalloonCollectedEvent.Subscribe(this, &BalloonView::HideBalloonCollect);
    balloon.BalloonDismissedEvent.Subscribe(this, &BalloonView::Deinit);
    balloon.BalloonExpiredEvent.Subscribe(this, &BalloonView::Deinit);

    _overlayIcon = _iconManager.SetIcon<OverlayRoadAgentIcon>(OverlayIconType::RoadAgentBalloon,
                                                              {this, &BalloonView::OnBalloonClicked});
    if (_overlayIcon) _overlayIcon->Init(balloon.Reward(), &balloon);
    SetEnabled(true);
    StartRoutine(ExpireRoutine(balloon.BalloonExpirationSeconds()));
}

void BalloonView::OnFrame() {
    if (_overlayIcon)
        OverlayManager::Instance()->UpdateOverlay(Object());
    else
        SetEnabled(false);
}

void BalloonView::OnBalloonClicked() {
    // Collecting leads back to Deinit, which empties _balloon. The local pointer keeps the balloon
    // alive until its own call has returned.
    if (const auto balloon = _balloon) balloon->Collect();
}

void BalloonView::OnHideBuildingSprite() {
    _iconManager.UpdateBuildingSpritesHidden(_gridView->HideBuildingSprites());
}

void BalloonView::HideBalloonCollect(Balloon& balloon) {
    constexpr std::pair<std::string_view, OverlayPlingType> Plings[] = {{"cash", OverlayPlingType::CashPling},
                                                                        {"gold", OverlayPlingType::GoldPling},
                                                                        {"xp", OverlayPlingType::XpPling}};
    for (const auto& [currency, type] : Plings)
        if (balloon.Reward().Name() == currency) _plingManager.SpawnPling(type, LocalizedCurrency(balloon.Reward()));
    Deinit();
}

void BalloonView::Deinit() {
    const auto balloon = std::exchange(_balloon, nullptr);
    if (!balloon) return;
    balloon->BalloonCollectedEvent.UnsubscribeAll(this);
    balloon->BalloonDismissedEvent.UnsubscribeAll(this);
    balloon->BalloonExpiredEvent.UnsubscribeAll(this);
    _iconManager.RemoveIconIfShown(OverlayIconType::RoadAgentBalloon);
    // ExpireRoutine looks up _balloon only when it wakes, so a countdown left running would expire
    // whichever balloon Init shows next.
    StopAllRoutines();
}

Routine BalloonView::ExpireRoutine(float seconds) {
    co_await Seconds(seconds);
    if (const auto balloon = _balloon) balloon->Expire();
}

} // namespace Mevo
