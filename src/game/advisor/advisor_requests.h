// The requests for the city advisor's two popups.
#pragma once

#include "popups/popup_request.h"

namespace Mevo {

class CityAdvisorPopupRequest final : public PopupRequest {
public:
    CityAdvisorPopupRequest() : PopupRequest(PopupType::CityAdvisorPopup, {.enqueue = true}) {}
};

class BigCityAdvisorPopupRequest final : public PopupRequest {
public:
    /// In between other popups it neither waits nor dims them.
    explicit BigCityAdvisorPopupRequest(bool inBetween)
        : PopupRequest(PopupType::BigCityAdvisorPopup, {.enqueue = !inBetween, .useModalBackground = !inBetween}) {}
};

} // namespace Mevo
