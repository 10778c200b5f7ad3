/*
 * Listens to the popup manager for the popup that confirms a building's place, and passes its
 * confirmations on to the interstitial triggers. Init must come before the first popup is shown,
 * since the handler uses the triggers without a check.
 */
#include "ui/adverts/interstitial_ads_triggers_view.h"

#include "monetisation/adverts/interstitial_ads_triggers.h"
#include "properties/objects/feature_flags_properties.h"
#include "ui/popups/popup_manager_view.h"
#include "ui/tools/build_confirm_popup.h"

namespace Mevo {

void InterstitialAdsTriggersView::Init(InterstitialAdsTriggers& triggers) {
    _triggers = &triggers;
    _popupManagerView.PopupShownEvent.Subscribe(this, &InterstitialAdsTriggersView::OnPopupShown);
}

void InterstitialAdsTriggersView::OnPopupShown(Popup& popup) {
    // While the handle is set, the popup already has its subscription; a second one would report
    // each confirmation twice.
    if (_buildConfirmPopup || !_triggers->FeatureFlagsProps().InterstitialOkButtonTriggerEnabled()) return;
    auto* confirmation = dynamic_cast<BuildConfirmPopup*>(&popup);
    if (!confirmation) return;
    _buildConfirmPopup = *confirmation;
    confirmation->BuildConfirmedEvent.Subscribe(this, [this](BuildConfirmPopup&) { _triggers->OnBuildConfirmed(); });
}

} // namespace Mevo
