// The operating system's tracking-authorisation prompt. Only a platform that has one provides it; the desktop does not.
#pragma once

#include "engine/events/delegate.h"

namespace Mevo {

enum class TrackingStatus {
    NotDetermined = 0,
    Authorized = 1,
    Denied = 2,
    Restricted = 3,
    Unknown = 4,
    UnavailableOnOSVersion = 5,
};

class ITrackingPrompt {
public:
    virtual ~ITrackingPrompt() = default;

    virtual bool IsRequired() const = 0;
    virtual TrackingStatus Status() const = 0;
    virtual void Request(Delegate<void(TrackingStatus)> callback) = 0;
};

} // namespace Mevo
