// The level and its bar. It goes through gained levels one at a time, and has each celebrated before the next.
#pragma once

#include "popups/popup_request.h"
#include "widgets/currency/currency_tween_helper.h"

namespace Mevo {

class Balance;
class Image;
class PopupManager;
class XPLevel;

class XPLevelView final : public CurrencyTweenHelper {
public:
    XPLevelView(RectTransform& icon, LocalizedText& levelLabel, Image& xpProgressbar)
        : CurrencyTweenHelper(icon), _levelLabel(levelLabel), _xpProgressbar(xpProgressbar) {}

    /// A level whose reward is still uncollected is offered at once.
    void Init(Balance& balance, const Properties& props, PopupManager& popupManager);
    void FlyingCurrencyFinishedPlaying(const Currency& earnedCurrency) override;

private:
    void UpdateValue(Decimal value) override;
    void ShowLevel(std::int64_t level);
    void FillTo(std::int64_t xp);
    void OnFinishedTweening();
    void OnPopupClosed(const PopupRequestPtr& request);

    LocalizedText& _levelLabel;
    Image& _xpProgressbar;
    Balance* _balance = nullptr;
    XPLevel* _xpLevel = nullptr;
    const Properties* _props = nullptr;
    PopupManager* _popupManager = nullptr;
    Decimal _currentXPValue;
    std::int64_t _endXPValue = 0;
    std::int64_t _currentLevel = 0;
    std::int64_t _currentLevelNeededXP = 0;
    std::int64_t _nextLevelNeededXP = 0;
    bool _showingLevelUpPopup = false;
};

} // namespace Mevo
