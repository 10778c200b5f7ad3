// The operating system's tracking prompt, on the platforms that have one. Elsewhere tracking counts as allowed.
#pragma once

#include "platform/consent/tracking_prompt.h"

namespace Mevo::TrackingAuthorizationManager {

bool HasConsent();
bool ShouldAskPermission();
/// Without a prompt it answers Unknown at once.
void RequestAppTrackingConsent(Delegate<void(TrackingStatus)> callback = {});

} // namespace Mevo::TrackingAuthorizationManager
