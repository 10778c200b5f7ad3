/*
 * Animates the experience bar and walks through gained levels step by step. A fill ends at the
 * next level's threshold at the latest; when it finishes, the next level is shown and its popup
 * requested, and closing that popup starts the next fill. The shown level can therefore lag behind
 * the real one.
 */
#include "ui/hud/xp_level_view.h"

#include "engine/ui/image.h"
#include "game/audio/audio_player.h"
#include "game/economy/balance.h"
#include "game/economy/level_up_popup_request.h"
#include "popups/generic_popup_request.h"
#include "popups/popup_manager.h"
#include "widgets/assets/sprite_collections.h"

namespace Mevo {

void XPLevelView::Init(Balance& balance, const Properties& props, PopupManager& popupManager) {
    _balance = &balance;
    _xpLevel = &balance.XPLevel();
    _props = &props;
    _popupManager = &popupManager;
    FinishedTweeningEvent.Subscribe(this, &XPLevelView::OnFinishedTweening);
    popupManager.PopupClosedEvent.Subscribe(this, &XPLevelView::OnPopupClosed);

    // Starting from the last rewarded level, not the reached one, lets an unpaid level be
    // celebrated again. ShowLevel also sets the threshold that the next line needs.
    ShowLevel(_xpLevel->LastLevelRewarded());
    _endXPValue = std::min(_xpLevel->XP(), _nextLevelNeededXP);
    TweenTo(_endXPValue, _endXPValue, 0);
}

void XPLevelView::ShowLevel(std::int64_t level) {
    _currentLevel = level;
    _currentLevelNeededXP = _xpLevel->GetXPNeeded(level);
    // At the top level both thresholds are equal, which makes the span zero and the bar full.
    _nextLevelNeededXP = _xpLevel->GetXPNeeded(std::min(level + 1, _xpLevel->MaxLevel()));
    _levelLabel.SetLocalizedString(Localization::Integer(level));
    UpdateValue(_currentXPValue);
}

void XPLevelView::UpdateValue(Decimal value) {
    _currentXPValue = value;
    const std::int64_t span = _nextLevelNeededXP - _currentLevelNeededXP;
    // With thresholds of 100 and 250, a value of 175 fills (175 - 100) / 150 = 0.5.
    _xpProgressbar.SetFillAmount(span > 0 ? ((value - _currentLevelNeededXP) / span).ToFloat() : 1);
}

void XPLevelView::FillTo(std::int64_t xp) {
    // With 400 XP and the next threshold at 250, the bar stops at 250 and the rest waits for the
    // next level.
    _endXPValue = std::min(xp, _nextLevelNeededXP);
    TweenTo(_currentXPValue, Decimal(_endXPValue));
}

void XPLevelView::FlyingCurrencyFinishedPlaying(const Currency& earnedCurrency) {
    // Catching up after a level-up may already have counted experience that was still in the air.
    FillTo(std::min(_endXPValue + earnedCurrency.Amount(), _xpLevel->XP()));
    PopIcon();
}

void XPLevelView::OnFinishedTweening() {
    // While a popup is up, a finished fill is ignored; OnPopupClosed makes up for it.
    if (_showingLevelUpPopup || _currentLevel >= _xpLevel->Level()) return;
    ShowLevel(_currentLevel + 1);
    PlaySound(Clip::LevelUp);
    PopIcon();
    _showingLevelUpPopup = true;
    _popupManager->RequestPopup<LevelUpPopupRequest>(_currentLevel, *_balance, *_props);
}

void XPLevelView::OnPopupClosed(const PopupRequestPtr& request) {
    if (!_showingLevelUpPopup || request->GetPopupType() != PopupType::LevelUpPopup) return;
    // Has to be cleared before the fill below, whose end would otherwise be ignored and leave the
    // remaining levels uncelebrated.
    _showingLevelUpPopup = false;
    // The bar may already have filled up to the next level behind the popup.
    if (_endXPValue < _xpLevel->XP() || _currentLevel < _xpLevel->Level()) FillTo(_xpLevel->XP());
    if (_currentLevel != _xpLevel->MaxLevel()) return;

    ShowMessage(*_popupManager,
                {.Title = Localization::Key("max_level_reached"),
                 .Bodytext = Localization::Key("new_levels_coming_soon"),
                 .Icon = UISpriteAssetCollection::Instance()->GetAsset(UISpriteType::GameIcon),
                 .Greentext = Localization::Key("ALERT_GENERIC_OK"),
                 .Dismissable = false},
                /*enqueue=*/true);
}

} // namespace Mevo
