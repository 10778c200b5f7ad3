/*
 * Picks the consent requester for this run, answers whether the player has declined, and lets the
 * player reopen the choice.
 */
#include "services/consent/consent_manager.h"

#include "localization/localization.h"
#include "platform/device/bridge.h"
#include "popups/generic_popup_request.h"
#include "popups/popup_manager.h"
#include "services/consent/consent_requesters.h"

namespace Mevo {

// The choice is made once: a later change of the SDK's requirement does not replace the requester
// already held.
IConsentRequester& ConsentManager::ConsentRequester() {
    auto& requester = Engine::State<std::unique_ptr<IConsentRequester>>();
    if (requester) return *requester;
    if (DeviceBridge::Plugin<IConsentSdk>().PrivacyOptionsRequirement() == IConsentSdk::Requirement::NotRequired)
        requester = std::make_unique<VostrelConsentRequester>();
    else
        requester = std::make_unique<ConsentFormRequester>();
    return *requester;
}

// Unanswered is not Declined, so this is false until the player has refused.
bool ConsentManager::HasDeclined() {
    return ConsentRequester().Choice() == ConsentChoice::Declined;
}

void ConsentExtensions::ManageConsent(IConsentRequester& requester, PopupManager& popupManager) {
    // The callback's false can mean a refusal or a failure, so the requester is asked which it
    // was; a refusal shows no error.
    const auto reportFailure = [&requester, &popupManager] {
        if (!requester.HasLastRequestFailed()) return;
        ShowMessage(popupManager, {.Title = Localization::Key("error"),
                                   .Bodytext = Localization::Key("social_code_error"),
                                   .Greentext = Localization::Key("ALERT_GENERIC_OK")});
    };
    requester.RequestConsent(true, {&popupManager, reportFailure});
}

} // namespace Mevo
