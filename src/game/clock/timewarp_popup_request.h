// A request for the offer to buy game time.
#pragma once

#include "popups/popup_request.h"

namespace Mevo {

class TimewarpPopupRequest final : public PopupRequest {
public:
    TimewarpPopupRequest() : PopupRequest(PopupType::TimewarpPopup, {.enqueue = true}) {}
};

} // namespace Mevo
