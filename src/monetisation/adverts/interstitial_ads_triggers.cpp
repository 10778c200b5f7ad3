/*
 * Turns a confirmed build and the closing of certain popups into interstitials. Each trigger has
 * its own feature flag, and InterstitialAds decides whether one is due. The popup event is
 * subscribed to on construction, while OnBuildConfirmed has to be called from outside.
 */
#include "monetisation/adverts/interstitial_ads_triggers.h"

#include "monetisation/adverts/interstitial_ads.h"
#include "popups/popup_manager.h"
#include "properties/objects/feature_flags_properties.h"

namespace Mevo {

InterstitialAdsTriggers::InterstitialAdsTriggers(InterstitialAds& interstitialAds, PopupManager& popupManager,
                                                 const FeatureFlagsProperties& featureFlags)
    : _interstitialAds(interstitialAds), _popupManager(popupManager), _featureFlags(featureFlags) {
    popupManager.PopupClosedEvent.Subscribe(this, &InterstitialAdsTriggers::OnPopupClosed);
}

void InterstitialAdsTriggers::OnBuildConfirmed() const {
    if (_featureFlags.InterstitialOkButtonTriggerEnabled() && _interstitialAds.IsReady())
        _interstitialAds.ShowInterstitialAd();
}

void InterstitialAdsTriggers::OnPopupClosed(const PopupRequestPtr& request) const {
    // Readiness is asked first, so closing a popup that is no break can still poll the provider
    // and move its waiting time or turn along.
    if (_interstitialAds.IsReady() && IsBreakAfter(request->GetPopupType())) _interstitialAds.ShowInterstitialAd();
}

bool InterstitialAdsTriggers::IsBreakAfter(PopupType closed) const {
    // Decided before the test for other popups, so a level-up counts as a break even while another
    // popup is showing.
    if (closed == PopupType::LevelUpPopup) return _featureFlags.InterstitialLevelupTriggerEnabled();
    if (_popupManager.IsShowingPopup()) return false;
    if (closed == PopupType::BuildingInfoPopup) return _featureFlags.InterstitialBuildingInfoCloseTriggerEnabled();
    return closed == PopupType::ShopPopup && _featureFlags.InterstitialShopMenuCloseTriggerEnabled();
}

} // namespace Mevo
