// Shows an interstitial, when one is due, at the natural breaks in play.
#pragma once

#include "popups/popup_request.h"

namespace Mevo {

class FeatureFlagsProperties;
class InterstitialAds;
class PopupManager;

class InterstitialAdsTriggers : public Receiver {
public:
    InterstitialAdsTriggers(InterstitialAds& interstitialAds, PopupManager& popupManager,
                            const FeatureFlagsProperties& featureFlags);

    const FeatureFlagsProperties& FeatureFlagsProps() const { return _featureFlags; }
    void OnBuildConfirmed() const;

private:
    void OnPopupClosed(const PopupRequestPtr& request) const;
    bool IsBreakAfter(PopupType closed) const;

    InterstitialAds& _interstitialAds;
    PopupManager& _popupManager;
    const FeatureFlagsProperties& _featureFlags;
};

} // namespace Mevo
