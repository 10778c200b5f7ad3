// The player's consent to personalised adverts and to the collection of data.
#pragma once

#include "engine/events/event.h"
#include "platform/consent/consent_choice.h"

namespace Mevo {

class PopupManager;

class IConsentRequester : public Receiver {
public:
    using ConsentCallback = Delegate<void(bool hasConsent)>;

    virtual ~IConsentRequester() = default;

    virtual bool HasConsent() const = 0;
    /// Whether the player may reopen the choice.
    virtual bool AllowManageConsent() const = 0;
    /// What the player last answered, in this run or an earlier one.
    virtual ConsentChoice Choice() const = 0;
    /// Tells a request that went wrong from one that the player declined.
    virtual bool HasLastRequestFailed() const = 0;

    /// Always ends in the callback, unless a newer request replaces it, and then in ConsentChangedEvent.
    virtual void RequestConsent(bool force, ConsentCallback consentCallback) = 0;

    Event<> ConsentChangedEvent;
};

namespace ConsentManager {

/// Chosen on first use.
IConsentRequester& ConsentRequester();
/// While this holds, analytics and attribution events are dropped.
bool HasDeclined();

} // namespace ConsentManager

namespace ConsentExtensions {

/// Reopens the choice, and shows an error if that fails.
void ManageConsent(IConsentRequester& requester, PopupManager& popupManager);

} // namespace ConsentExtensions
} // namespace Mevo
