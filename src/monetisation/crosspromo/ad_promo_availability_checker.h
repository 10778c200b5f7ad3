// Shows one promotion in a game scene, to a seasoned player, at a moment when nothing else is going on.
#pragma once

#include "engine/scene/component.h"
#include "monetisation/crosspromo/cross_promo_ad.h"
#include "popups/popup_request.h"

namespace Mevo {

class Balance;
class CrosspromoManager;
class CrossPromoProperties;
class GameStats;
class InterstitialAds;
class ISecondsPlayedCounter;
class PopupManager;
class SessionRestarter;

class AdPromoAvailabilityChecker final : public Component {
public:
    struct Models {
        const CrosspromoManager& manager;
        const ISecondsPlayedCounter& secondsPlayedCounter;
        const InterstitialAds& interstitialAds;
        PopupManager& popupManager;
        const CrossPromoProperties& properties;
        const GameStats& gameStats;
        Balance& balance;
        SessionRestarter& sessionRestarter;
    };

    void Init(const Models& models);

    /// Fetches an interstitial unless it holds one.
    bool IsPreloaded();
    void CrossPromoShown();

private:
    void TryCrossPromo();
    void RetryAfter(double seconds);
    double SecondsUntilAllowed() const;
    void OnCrossPromoPopupClosed(const PopupRequestPtr& request);

    std::optional<Models> _models;
    CrossPromoAd::Ptr _interstitial;
    std::optional<std::int64_t> _lastPromoScreenShownTimeInSeconds;
};

} // namespace Mevo
